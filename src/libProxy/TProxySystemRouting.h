#pragma once

#include "ProxySystemSettings.h"
#include "TVellObject.h"
#include "YProxyRouting.h"

class YProxyServersByString;
class YVellStringList;

// Routes each connection the way the system's proxy settings say at the moment of asking: through
// the proxy set for the URL's protocol, else through the proxy set for all protocols, else directly;
// a host on the bypass list always goes directly. Holds no state, so any thread may ask it.
// Immutable: the copy is the object itself.
class TProxySystemRouting : public TVellObject, public virtual YProxySystemRouting, public virtual YVellCopyable
{
    VELL_CLASS(TProxySystemRouting)

public:
    static Ref<YProxySystemRouting> Create();

    // Reads the settings afresh and decides by them; every step is written to the "Proxy" log. An
    // unreadable bypass mask raises EVellError.
    Ref<YProxyServer> ServerForConnectTo(const QString& aProtocol, const QString& aHost) const override;
    // The decision for settings as the system reported them (both texts trimmed).
    Ref<YProxyServer> ServerForSettings(
        const QString& aProtocol, const QString& aHost, const TProxySystemSettings& aSettings) const;
    // "<TProxySystemRouting>".
    QString Info() const override;
    Ref<YVellCopyable> Copy() const override;

protected:
    TProxySystemRouting() = default;

private:
    TProxySystemSettings QuerySettings() const;
    // The server for all protocols and the servers by protocol; nil where the list names none.
    void ReadProxyDefinitions(const QString& aProxyDefinitions, Ref<YProxyServer>& rDefaultServer,
        Ref<YProxyServersByString>& rServersByProtocol) const;
    // nil when there is no mask.
    Ref<YVellStringList> ReadBypassMasks(const TProxySystemSettings& aSettings) const;
};
