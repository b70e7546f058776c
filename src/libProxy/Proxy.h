#pragma once

#include "YVellLog.h"

#include <QString>

// The module log of the proxy classes, module "Proxy".
Ref<YVellLog> ProxyLog();

// Whether a user-entered proxy host is an IPv4 address, or else a host name whose last label begins
// with a letter. The whole text must match: nothing around it is tolerated, not even a line break.
bool IsValidProxyHost(const QString& aHost);
// 1 to 65535.
bool IsValidProxyPort(int aPort);
