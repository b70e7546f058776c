/*
 * Answers every connection request with the one host and port given at creation.
 */
#include "TProxyCustomRouting.h"

#include "TProxyServer.h"
#include "Vell.h"

Ref<YProxyCustomRouting> TProxyCustomRouting::Create(const QString& aHost, int aPort)
{
    // Checked here because TProxyServer::Create asserts the same, but only once a connection asks
    // for a server.
    VELL_ASSERT(!aHost.isEmpty());
    return Adopt(new TProxyCustomRouting(aHost, aPort));
}

TProxyCustomRouting::TProxyCustomRouting(const QString& aHost, int aPort)
    : fHost(aHost)
    , fPort(aPort)
{ }

QString TProxyCustomRouting::Host() const
{
    return fHost;
}

int TProxyCustomRouting::Port() const
{
    return fPort;
}

Ref<YProxyServer> TProxyCustomRouting::ServerForConnectTo(const QString&, const QString&) const
{
    // Protocol and host are ignored, so no bypass list applies to this routing.
    return TProxyServer::Create(fHost, fPort);
}

Ref<YVellCopyable> TProxyCustomRouting::Copy() const
{
    // Host and port are const, so sharing the object is as good as copying it.
    return Ref<YVellCopyable>(const_cast<TProxyCustomRouting*>(this));
}

QString TProxyCustomRouting::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Host=\"%s\", Port=%d"), {fHost, fPort});
}
