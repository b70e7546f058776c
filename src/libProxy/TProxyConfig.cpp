/*
 * Pairs a routing, which decides the proxy server for a connection, with optional credentials.
 * Both can be replaced later, and both the factory and SetRouting assert that the routing is not
 * nil.
 */
#include "TProxyConfig.h"

#include "TProxySystemRouting.h"
#include "Vell.h"

Ref<YProxyConfig> TProxyConfig::Create()
{
    // A nil authorization stands for no credentials.
    return Create(TProxySystemRouting::Create(), nullptr);
}

Ref<YProxyConfig> TProxyConfig::Create(
    const Ref<YProxyRouting>& aRouting, const Ref<YProxyAuthorization>& anAuthorization)
{
    VELL_ASSERT(aRouting);
    return Adopt(new TProxyConfig(aRouting, anAuthorization));
}

TProxyConfig::TProxyConfig(const Ref<YProxyRouting>& aRouting, const Ref<YProxyAuthorization>& anAuthorization)
    : fRouting(aRouting)
    , fAuthorization(anAuthorization)
{ }

Ref<YProxyRouting> TProxyConfig::Routing() const
{
    return fRouting;
}

void TProxyConfig::SetRouting(const Ref<YProxyRouting>& aRouting)
{
    VELL_ASSERT(aRouting);
    fRouting = aRouting;
}

Ref<YProxyAuthorization> TProxyConfig::Authorization() const
{
    return fAuthorization;
}

void TProxyConfig::SetAuthorization(const Ref<YProxyAuthorization>& anAuthorization)
{
    fAuthorization = anAuthorization;
}

Ref<YVellCopyable> TProxyConfig::Copy() const
{
    // Both parts are copied through their own Copy, so replacing a part in one configuration later
    // leaves the other unchanged.
    return Create(CopyOf<YProxyRouting>(fRouting), CopyOf<YProxyAuthorization>(fAuthorization)).As<YVellCopyable>();
}

QString TProxyConfig::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Routing=%o, Authorization=%o"), {fRouting, fAuthorization});
}
