#pragma once

#include "TVellObject.h"
#include "YDorrikConfig.h"

// The configuration file "Config.json": one compact JSON object, UTF-8 without byte-order mark,
//   {"Authorization":{"UserId":…,"Password":…},
//    "Proxy":{"Routing":{"Kind":"System"|"Direct"|"Custom","Host":…,"Port":…},
//             "Authorization":{"UserName":…,"Password":…}}}
// where both "Authorization" objects are present only with credentials, "Host" and "Port" only for
// "Custom", and the passwords are EncryptPassword texts. A "Password" is left out where the keyring
// holds it.
class TDorrikConfig : public TVellObject, public virtual YDorrikConfig
{
    VELL_CLASS(TDorrikConfig)

public:
    // No credentials, the system routing.
    static Ref<YDorrikConfig> Create();
    // Holds the given values as they are.
    static Ref<YDorrikConfig> Create(const Ref<YQuonAuthorization>& aQuonAuthorization,
        const Ref<YProxyRouting>& aProxyRouting, const Ref<YProxyAuthorization>& aProxyAuthorization);
    // The file's configuration, or the defaults when the file is missing or not exactly as
    // SaveToFile writes it (a wrong type, a missing pair, a password of another key, a proxy host or
    // port that the connection settings would refuse...). Never raises and reports nothing: the next
    // successful login writes the file anew.
    static Ref<YDorrikConfig> LoadFromFile(const QString& aFilePath);

    Ref<YQuonAuthorization> QuonAuthorization() const override;
    void SetQuonAuthorization(const Ref<YQuonAuthorization>& aQuonAuthorization) override;
    Ref<YProxyRouting> ProxyRouting() const override;
    void SetProxyRouting(const Ref<YProxyRouting>& aProxyRouting) override;
    Ref<YProxyAuthorization> ProxyAuthorization() const override;
    void SetProxyAuthorization(const Ref<YProxyAuthorization>& aProxyAuthorization) override;
    bool QuonPasswordInKeyring() const override;
    void SetQuonPasswordInKeyring(bool anInKeyring) override;
    bool ProxyPasswordInKeyring() const override;
    void SetProxyPasswordInKeyring(bool anInKeyring) override;
    void SaveToFile(const QString& aFilePath) const override;

protected:
    TDorrikConfig(const Ref<YQuonAuthorization>& aQuonAuthorization, const Ref<YProxyRouting>& aProxyRouting,
        const Ref<YProxyAuthorization>& aProxyAuthorization);

private:
    // Raises the readers' errors for every departure from the layout.
    static Ref<YDorrikConfig> ReadFromFile(const QString& aFilePath);

    Ref<YQuonAuthorization> fQuonAuthorization;
    Ref<YProxyRouting> fProxyRouting;
    Ref<YProxyAuthorization> fProxyAuthorization;
    bool fQuonPasswordInKeyring = false;
    bool fProxyPasswordInKeyring = false;
};
