/*
 * Logs a warning that names the passed object's class as its sender.
 */
#include "TVellLog.h"
#include "Vell.h"

void WarnBaseHash(const YVellObject* aSender)
{
    VellLog()->Warning(aSender, QStringLiteral("Base hash method is not optimal."));
}
