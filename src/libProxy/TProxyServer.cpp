/*
 * Holds the host and port of one proxy server, both fixed at creation.
 */
#include "TProxyServer.h"

#include "Vell.h"

Ref<YProxyServer> TProxyServer::Create(const QString& aHost, int aPort)
{
    // Only the host is checked; a port out of range is stored as given.
    VELL_ASSERT(!aHost.isEmpty());
    return Adopt(new TProxyServer(aHost, aPort));
}

TProxyServer::TProxyServer(const QString& aHost, int aPort)
    : fHost(aHost)
    , fPort(aPort)
{ }

QString TProxyServer::Host() const
{
    return fHost;
}

int TProxyServer::Port() const
{
    return fPort;
}

Ref<YVellCopyable> TProxyServer::Copy() const
{
    // Returns this same object, which its const fields allow.
    return Ref<YVellCopyable>(const_cast<TProxyServer*>(this));
}

QString TProxyServer::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Host=\"%s\", Port=%d"), {fHost, fPort});
}
