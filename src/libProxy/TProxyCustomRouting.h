#pragma once

#include "TVellObject.h"
#include "YProxyRouting.h"

// Every connection goes through the one proxy the user entered. Immutable: the copy is the object
// itself.
class TProxyCustomRouting : public TVellObject, public virtual YProxyCustomRouting, public virtual YVellCopyable
{
    VELL_CLASS(TProxyCustomRouting)

public:
    // aHost must not be empty; the port is not checked (the settings dialog validates it first).
    static Ref<YProxyCustomRouting> Create(const QString& aHost, int aPort);

    QString Host() const override;
    int Port() const override;
    // A new server of the entered host and port, whatever is asked for.
    Ref<YProxyServer> ServerForConnectTo(const QString& aProtocol, const QString& aHost) const override;
    Ref<YVellCopyable> Copy() const override;

protected:
    TProxyCustomRouting(const QString& aHost, int aPort);

    QString InfoDetails() const override;

private:
    const QString fHost;
    const int fPort;
};
