/*
 * A dictionary from protocol name to proxy server: Items and SetItems wrap the inherited GetValue
 * and SetValue, so callers deal in YProxyServer references without casting.
 */
#pragma once

#include "TVellDictionaryByString.h"
#include "YProxyServersByString.h"

class TProxyServersByString : public TVellDictionaryByString, public virtual YProxyServersByString
{
    VELL_CLASS(TProxyServersByString)

public:
    // Empty; protocol names compared without regard to case.
    static Ref<YProxyServersByString> Create();

    Ref<YProxyServer> Items(const QString& aProtocol) const override;
    void SetItems(const QString& aProtocol, const Ref<YProxyServer>& aServer) override;

protected:
    using TVellDictionaryByString::TVellDictionaryByString;
};
