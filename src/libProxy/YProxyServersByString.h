#pragma once

#include "YProxyServer.h"
#include "YVellDictionaryByString.h"

// Proxy servers by protocol name; protocol names are compared without regard to case.
class YProxyServersByString : public virtual YVellDictionaryByString
{
public:
    static constexpr const char* Guid = "{A1DA88C8-147A-42B7-8C3F-392FD212F7DA}";

    // nil when there is none for aProtocol.
    virtual Ref<YProxyServer> Items(const QString& aProtocol) const = 0;
    // Replaces an earlier server of the protocol; nil removes it.
    virtual void SetItems(const QString& aProtocol, const Ref<YProxyServer>& aServer) = 0;
};
