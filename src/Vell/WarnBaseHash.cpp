#include "Vell.h"

void WarnBaseHash(const YVellObject*)
{
    // Written to the library's log once it exists.
}
