/*
 * Parses the system's proxy list and bypass list and picks the server for one connection, with nil
 * meaning a direct one. ServerForConnectTo fetches and trims both texts, then leaves the decision
 * to ServerForSettings, which can also be called with settings of the caller's own. An entry of
 * the proxy list that cannot be read is skipped, so one bad entry does not spoil the others.
 * Whatever is parsed lives in local references for the length of one call.
 */
#include "TProxySystemRouting.h"

#include "Proxy.h"
#include "ProxyMask.h"
#include "TProxyServer.h"
#include "TProxyServersByString.h"
#include "TVellStringList.h"
#include "Vell.h"

namespace {

// A decimal integer with an optional sign, as the proxy list writes a port; false when it is none.
bool ReadInteger(const QString& aText, int& rValue)
{
    const qsizetype digitsStart = aText.startsWith(u'+') || aText.startsWith(u'-') ? 1 : 0;
    // A lone sign or an empty text has no digits and is refused here, before the loop would let it
    // pass.
    if (digitsStart == aText.size())
        return false;
    for (qsizetype index = digitsStart; index < aText.size(); ++index)
        if (aText[index] < u'0' || aText[index] > u'9')
            return false;
    // Digits alone do not make it fit an int: "2147483648" passes the loop, but toInt reports
    // failure.
    bool ok = false;
    rValue = aText.toInt(&ok);
    return ok;
}

// The server of "host:port", optionally after "http://"; nil for anything else.
Ref<YProxyServer> ReadServer(const QString& aText)
{
    static const QString httpPrefix = QStringLiteral("http://");
    const QString text = aText.startsWith(httpPrefix) ? aText.mid(httpPrefix.size()) : aText;
    const QStringList parts = text.split(u':');
    int port = 0;
    if (parts.size() != 2 || parts[0].isEmpty() || !ReadInteger(parts[1], port))
        return nullptr;
    return TProxyServer::Create(parts[0], port);
}

// Entries of a list separated by single blanks; none for the empty text.
QStringList Entries(const QString& aText)
{
    // Splitting an empty text would give one empty entry, not none.
    return aText.isEmpty() ? QStringList() : aText.split(u' ');
}

} // namespace

Ref<YProxySystemRouting> TProxySystemRouting::Create()
{
    return Adopt(new TProxySystemRouting());
}

Ref<YProxyServer> TProxySystemRouting::ServerForConnectTo(const QString& aProtocol, const QString& aHost) const
{
    ProxyLog()->Separate(llInfo);
    const Ref<YProxyServer> result = ServerForSettings(aProtocol, aHost, QuerySettings());
    ProxyLog()->Info(
        this, QStringLiteral("ServerForConnectTo(aProtocol:\"%s\", aHost:\"%s\") -> %o"), {aProtocol, aHost, result});
    return result;
}

Ref<YProxyServer> TProxySystemRouting::ServerForSettings(
    const QString& aProtocol, const QString& aHost, const TProxySystemSettings& aSettings) const
{
    Ref<YProxyServer> defaultServer;
    Ref<YProxyServersByString> serversByProtocol;
    ReadProxyDefinitions(aSettings.ProxyDefinitions, defaultServer, serversByProtocol);
    const Ref<YVellStringList> bypassMasks = ReadBypassMasks(aSettings);
    // Bypass masks come before any server, so a match wins even over a server set for the
    // protocol. The first match ends the search, and later masks are not tried.
    if (bypassMasks)
        for (int index = 0; index < bypassMasks->Count(); ++index)
            if (MatchesMask(aHost, bypassMasks->Items(index)))
                return nullptr;
    // With "http=a:80 b:81", "http" goes to a:80 and "ftp" to b:81; with "http=a:80" alone, "ftp"
    // gets nil and connects directly.
    const Ref<YProxyServer> protocolServer = serversByProtocol ? serversByProtocol->Items(aProtocol) : nullptr;
    return protocolServer ? protocolServer : defaultServer;
}

QString TProxySystemRouting::Info() const
{
    return FormatWithObjects(QStringLiteral("<%s>"), {ClassName()});
}

Ref<YVellCopyable> TProxySystemRouting::Copy() const
{
    return Ref<YVellCopyable>(const_cast<TProxySystemRouting*>(this));
}

TProxySystemSettings TProxySystemRouting::QuerySettings() const
{
    const TProxySystemSettings reported = QuerySystemProxySettings(this);
    // Trimmed because the entries are split at blanks and ReadBypassMasks compares the start and
    // end of one text with the other.
    const TProxySystemSettings settings = {Trim(reported.ProxyDefinitions), Trim(reported.BypassDefinitions)};
    ProxyLog()->Progress(this, QStringLiteral("ProxyDefinitions=\"%s\""), {settings.ProxyDefinitions});
    ProxyLog()->Progress(this, QStringLiteral("BypassDefinitions=\"%s\""), {settings.BypassDefinitions});
    return settings;
}

void TProxySystemRouting::ReadProxyDefinitions(const QString& aProxyDefinitions, Ref<YProxyServer>& rDefaultServer,
    Ref<YProxyServersByString>& rServersByProtocol) const
{
    for (const QString& entry : Entries(aProxyDefinitions)) {
        // Without a "=" the whole entry is the single part, so parts.last() is the server text in
        // both forms.
        const QStringList parts = entry.split(u'=');
        if (parts.size() > 2)
            continue;
        const Ref<YProxyServer> server = ReadServer(parts.last());
        if (!server)
            continue;
        if (parts.size() == 1) {
            // A later entry replaces an earlier one: "a:1 b:2" leaves b:2 as the default.
            rDefaultServer = server;
            continue;
        }
        if (!rServersByProtocol)
            rServersByProtocol = TProxyServersByString::Create();
        rServersByProtocol->SetItems(parts[0], server);
    }
    ProxyLog()->Progress(this, QStringLiteral("DefaultServer=%o"), {rDefaultServer});
    ProxyLog()->Progress(this, QStringLiteral("ServersByProtocol=%o"), {rServersByProtocol});
}

Ref<YVellStringList> TProxySystemRouting::ReadBypassMasks(const TProxySystemSettings& aSettings) const
{
    // The system may repeat the proxy list around the bypass list.
    const QString& proxies = aSettings.ProxyDefinitions;
    QString bypass = aSettings.BypassDefinitions;
    // Every text starts with the empty one, hence the first test. For proxies "p:80", the bypass
    // text "p:80 *.local p:80" becomes "*.local p:80" here and "*.local" after the next step.
    if (!proxies.isEmpty() && bypass.startsWith(proxies))
        bypass = Trim(bypass.mid(proxies.size()));
    if (!proxies.isEmpty() && bypass.endsWith(proxies))
        bypass = Trim(bypass.chopped(proxies.size()));
    Ref<YVellStringList> masks;
    for (const QString& entry : Entries(bypass)) {
        // The system's own entries, such as the one for local names, are written in angle brackets.
        if (entry.contains(u'<') || entry.contains(u'>'))
            continue;
        if (!masks)
            masks = TVellStringList::Create();
        masks->Add(entry);
    }
    ProxyLog()->Progress(this, QStringLiteral("BypassMasks=%o"), {masks});
    return masks;
}
