#pragma once

#include "YProxyAuthorization.h"
#include "YProxyRouting.h"
#include "YQuonAuthorization.h"

// What the program keeps between runs: the proxy routing and, when the user asked for it, the
// service and proxy credentials.
class YDorrikConfig : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{EF368092-A68F-4C6E-AE87-0A675B32A98F}";

    // nil: no service credentials.
    virtual Ref<YQuonAuthorization> QuonAuthorization() const = 0;
    virtual void SetQuonAuthorization(const Ref<YQuonAuthorization>& aQuonAuthorization) = 0;
    virtual Ref<YProxyRouting> ProxyRouting() const = 0;
    virtual void SetProxyRouting(const Ref<YProxyRouting>& aProxyRouting) = 0;
    // nil: no proxy credentials.
    virtual Ref<YProxyAuthorization> ProxyAuthorization() const = 0;
    virtual void SetProxyAuthorization(const Ref<YProxyAuthorization>& aProxyAuthorization) = 0;
    // Whether the file leaves the password of those credentials to the keyring: it keeps the name
    // only, and the credentials read from it carry an empty password.
    virtual bool QuonPasswordInKeyring() const = 0;
    virtual void SetQuonPasswordInKeyring(bool anInKeyring) = 0;
    virtual bool ProxyPasswordInKeyring() const = 0;
    virtual void SetProxyPasswordInKeyring(bool anInKeyring) = 0;

    // Writes the configuration file, replacing the file in one step: a failed write leaves the
    // previous file as it was. Raises the platform's file error (EFileError), also when the replacing
    // step fails. The routing must be a system, direct or custom routing (assertion).
    virtual void SaveToFile(const QString& aFilePath) const = 0;
};
