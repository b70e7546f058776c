/*
 * Provides the log shared by the proxy code and the checks for a proxy host and port entered by
 * the user.
 */
#include "Proxy.h"

#include "TVellLog.h"

#include <QRegularExpression>

Ref<YVellLog> ProxyLog()
{
    // Static, so that every call hands ModuleLog the same slot.
    static TVellSingleton<YVellLog> slot;
    return TVellLog::ModuleLog(slot, QStringLiteral("Proxy"));
}

namespace {

bool MatchesWholly(const QString& aPattern, const QString& aText)
{
    // "$" alone would also match before a final line break; anchoredPattern rules that out.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(aPattern));
    return expression.match(aText).hasMatch();
}

} // namespace

bool IsValidProxyHost(const QString& aHost)
{
    static const QString ipv4 = QStringLiteral(
        "^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?"
        "[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$");
    static const QString hostName
        = QStringLiteral("^([a-zA-Z0-9]([a-zA-Z0-9\\-]*[a-zA-Z0-9])?\\.)*[a-zA-Z]([a-zA-Z0-9\\-]*[a-zA-Z0-9])?$");
    return MatchesWholly(ipv4, aHost) || MatchesWholly(hostName, aHost);
}

bool IsValidProxyPort(int aPort)
{
    return aPort >= 1 && aPort <= 65535;
}
