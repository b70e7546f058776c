// The proxy variables of the environment turned into the system routing's lists, and a host routed
// by them; then a host matched against a mask as it is written in a bypass list. The input holds
// http_proxy, https_proxy, all_proxy, no_proxy, the host and the mask, separated by NUL bytes.

#include "EVellException.h"
#include "FuzzSupport.h"
#include "ProxyMask.h"
#include "ProxyEnvironmentSettings.h"
#include "TProxySystemRouting.h"

#include <QProcessEnvironment>

namespace {

// A no_proxy entry that names one host plainly: printable ASCII, no blank, "=", "," or mask character,
// and no angle bracket, which no host name holds and which marks the system's own bypass entries.
bool IsPlainHostName(const QString& anEntry)
{
    if (anEntry.isEmpty() || anEntry.startsWith(u'.'))
        return false;
    for (const QChar character : anEntry)
        if (character.unicode() <= u' ' || character.unicode() >= 0x7F || QStringLiteral("=,*?[<>").contains(character))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QStringList texts = FuzzTexts(FuzzBytes(aData, aSize), 6);
    QProcessEnvironment environment;
    const QStringList names = {QStringLiteral("http_proxy"), QStringLiteral("https_proxy"), QStringLiteral("all_proxy"),
        QStringLiteral("no_proxy")};
    for (int index = 0; index < names.size(); ++index)
        environment.insert(names[index], texts[index]);
    const QString& host = texts[4];
    const QString& mask = texts[5];

    static const Ref<YProxySystemRouting> routingObject = TProxySystemRouting::Create();
    const TProxySystemRouting* routing = dynamic_cast<const TProxySystemRouting*>(routingObject.Get());
    const TProxySystemSettings settings = ProxySettingsFromEnvironment(environment, routing);
    // The lists made from the environment are always readable: an unreadable mask would fail every call.
    for (const QString& protocol : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp")})
        routing->ServerForSettings(protocol, host, settings);
    for (const QString& entry : texts[3].split(u','))
        if (IsPlainHostName(entry)) {
            FuzzRequire(!routing->ServerForSettings(QStringLiteral("https"), entry, settings),
                "a host named in no_proxy goes directly");
            FuzzRequire(!routing->ServerForSettings(QStringLiteral("https"), QStringLiteral("a.") + entry, settings),
                "a host below one named in no_proxy goes directly");
        }

    try {
        MatchesMask(host, mask);
    } catch (const EVellError&) {
        // An unreadable mask is told so.
    }
    return 0;
}
