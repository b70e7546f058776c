/*
 * Maps protocol names to proxy servers on top of the general string dictionary, adding typed
 * access.
 */
#include "TProxyServersByString.h"

#include "TVellStringComparator.h"

Ref<YProxyServersByString> TProxyServersByString::Create()
{
    // The comparator makes "HTTP" and "http" the same key.
    return Adopt(new TProxyServersByString(
        DefaultBucketCount, nullptr, TVellStringComparator::CreateWithCompareMode(cmCaseInsensitive)));
}

Ref<YProxyServer> TProxyServersByString::Items(const QString& aProtocol) const
{
    return GetValue(aProtocol).As<YProxyServer>();
}

void TProxyServersByString::SetItems(const QString& aProtocol, const Ref<YProxyServer>& aServer)
{
    SetValue(aProtocol, aServer);
}
