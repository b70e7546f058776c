#pragma once

#include "YVellLog.h"

#include <QString>

// The system's proxy settings in the form the system routing reads them: the proxy list, entries
// separated by single blanks, each "protocol=host:port" or "host:port" (for every protocol), and the
// bypass list, host masks separated by blanks.
struct TProxySystemSettings {
    QString ProxyDefinitions;
    QString BypassDefinitions;
};

// The settings of the running system, read afresh on every call. Notes on the reading go to the
// "Proxy" log with aSender. Each platform has its own source of the settings: the process environment
// and the desktop's settings on Linux, WinINet on Windows.
TProxySystemSettings QuerySystemProxySettings(const TVellLogSender& aSender);
