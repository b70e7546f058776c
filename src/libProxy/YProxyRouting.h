#pragma once

#include "YProxyServer.h"

// How a connection is routed.
class YProxyRouting : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{FF1E8F53-077D-41FE-91D5-12EA584BA54E}";

    // The proxy for a connection to aHost (as written in the URL) by aProtocol (the URL's scheme);
    // nil: connect directly.
    virtual Ref<YProxyServer> ServerForConnectTo(const QString& aProtocol, const QString& aHost) const = 0;
};

// Marks the routing that follows the system's settings.
class YProxySystemRouting : public virtual YProxyRouting
{
public:
    static constexpr const char* Guid = "{69C85A0F-1304-43AA-A8FC-6F15BF12350F}";
};

// Marks the routing that always connects directly.
class YProxyDirectRouting : public virtual YProxyRouting
{
public:
    static constexpr const char* Guid = "{DA0D6B96-FA4C-408E-9CC5-B2B7A83CF80F}";
};

// The routing through one proxy that the user entered.
class YProxyCustomRouting : public virtual YProxyRouting
{
public:
    static constexpr const char* Guid = "{770EB3CE-645C-40CE-BD3F-0593E8AF8AB5}";

    virtual QString Host() const = 0;
    virtual int Port() const = 0;
};
