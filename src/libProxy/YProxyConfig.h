#pragma once

#include "YProxyAuthorization.h"
#include "YProxyRouting.h"

// A routing with the proxy credentials, if any.
class YProxyConfig : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{088F3627-8663-4091-A276-B0E805628229}";

    // Never nil.
    virtual Ref<YProxyRouting> Routing() const = 0;
    // aRouting must not be nil.
    virtual void SetRouting(const Ref<YProxyRouting>& aRouting) = 0;
    // nil: no credentials.
    virtual Ref<YProxyAuthorization> Authorization() const = 0;
    virtual void SetAuthorization(const Ref<YProxyAuthorization>& anAuthorization) = 0;
};
