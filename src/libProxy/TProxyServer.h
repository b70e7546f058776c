#pragma once

#include "TVellObject.h"
#include "YProxyServer.h"

// Immutable: the copy is the object itself.
class TProxyServer : public TVellObject, public virtual YProxyServer, public virtual YVellCopyable
{
    VELL_CLASS(TProxyServer)

public:
    // aHost must not be empty.
    static Ref<YProxyServer> Create(const QString& aHost, int aPort);

    QString Host() const override;
    int Port() const override;
    Ref<YVellCopyable> Copy() const override;

protected:
    TProxyServer(const QString& aHost, int aPort);

    QString InfoDetails() const override;

private:
    const QString fHost;
    const int fPort;
};
