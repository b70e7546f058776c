/*
 * Keeps the latest block of header lines, trimmed, and drops what follows its empty line.
 */
#include "TWapiHeadLines.h"

void TWapiHeadLines::Receive(const QByteArray& aLine)
{
    const QByteArray line = aLine.trimmed();
    if (line.startsWith("HTTP/")) {
        fLines = {line};
        fEnded = false;
    } else if (line.isEmpty())
        fEnded = true;
    else if (!fEnded && !fLines.isEmpty())
        fLines += line;
}
