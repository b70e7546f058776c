#pragma once

#include "Wapi.h"

#include <QString>
#include <functional>

// What a transfer tells its call while it runs. Each may raise; the transfer then aborts and raises
// the exception again once libcurl has returned.
struct TWapiTransferEvents {
    // Progress in one direction: the total expected and the bytes so far.
    std::function<void(TWapiDataFlow aDataFlow, qint64 aTotal, qint64 aDone)> OnProgress;
    // A log entry of the call.
    std::function<void(TVellLogLevel aLevel, const QString& aFormat, YVellLog::Arguments anArguments)> OnLog;
    // libcurl's and the TLS library's own texts, traced only.
    std::function<void(const QString& aText)> OnStatusText;
    // Bytes on the wire, traced only.
    std::function<void(TWapiDataFlow aDataFlow, const char* aBytes, int aSize)> OnTraffic;
};
