#pragma once

#include "TVellObject.h"
#include "YProxyConfig.h"

// Changed only on the main thread; other threads get copies, whose parts are immutable and shared.
class TProxyConfig : public TVellObject, public virtual YProxyConfig, public virtual YVellCopyable
{
    VELL_CLASS(TProxyConfig)

public:
    // The system routing, no credentials.
    static Ref<YProxyConfig> Create();
    // aRouting must not be nil; anAuthorization may be.
    static Ref<YProxyConfig> Create(
        const Ref<YProxyRouting>& aRouting, const Ref<YProxyAuthorization>& anAuthorization);

    Ref<YProxyRouting> Routing() const override;
    void SetRouting(const Ref<YProxyRouting>& aRouting) override;
    Ref<YProxyAuthorization> Authorization() const override;
    void SetAuthorization(const Ref<YProxyAuthorization>& anAuthorization) override;
    // A new configuration with the copies of routing and authorization.
    Ref<YVellCopyable> Copy() const override;

protected:
    TProxyConfig(const Ref<YProxyRouting>& aRouting, const Ref<YProxyAuthorization>& anAuthorization);

    QString InfoDetails() const override;

private:
    Ref<YProxyRouting> fRouting;
    Ref<YProxyAuthorization> fAuthorization;
};
