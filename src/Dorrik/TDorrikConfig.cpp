/*
 * Keeps the login settings in memory and converts them to JSON and back. SaveToFile builds the
 * tree with AddCredentials and AddRouting, and ReadFromFile takes it apart with ReadCredentials
 * and ReadRouting, so a key or kind changed on one side must change on the other. The readers
 * raise on what they cannot accept, and LoadFromFile turns that into the default configuration. No
 * flag in the file tells that the keyring holds a password: the missing "Password" says it.
 */
#include "TDorrikConfig.h"

#include "Dorrik.h"
#include "Proxy.h"
#include "TProxyAuthorization.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TProxySystemRouting.h"
#include "TQuonAuthorization.h"
#include "TQuonJson.h"
#include "TVellData.h"

#include <optional>

namespace {

// One "Authorization" object as read, for the service and the proxy alike; the name is the user id
// or the user name, depending on the key asked for.
struct TCredentials {
    QString name;
    QString password;
    bool passwordInKeyring = false;
};

// The pair "Authorization" with the name under aNameKey first and the encrypted password second,
// unless the keyring holds the password.
void AddCredentials(TJsonValue& anObject, const QString& aNameKey, const QString& aName, const QString& aPassword,
    bool aPasswordInKeyring)
{
    TJsonValue& credentials = JsonAddObject(anObject, QStringLiteral("Authorization"));
    JsonAddString(credentials, aNameKey, aName);
    // An empty password that is not in the keyring is still written, as an empty text. Leaving it
    // out would make ReadCredentials take it for one that the keyring holds.
    if (!aPasswordInKeyring)
        JsonAddString(credentials, QStringLiteral("Password"), EncryptPassword(aPassword));
}

void AddRouting(TJsonValue& aProxy, const Ref<YProxyRouting>& aRouting)
{
    TJsonValue& routing = JsonAddObject(aProxy, QStringLiteral("Routing"));
    const QString kindKey = QStringLiteral("Kind");
    if (aRouting.As<YProxySystemRouting>()) {
        JsonAddString(routing, kindKey, QStringLiteral("System"));
    } else if (aRouting.As<YProxyDirectRouting>()) {
        JsonAddString(routing, kindKey, QStringLiteral("Direct"));
    } else {
        // Any other routing would make a file that reads back as the defaults.
        const Ref<YProxyCustomRouting> custom = aRouting.As<YProxyCustomRouting>();
        VELL_ASSERT(custom);
        JsonAddString(routing, kindKey, QStringLiteral("Custom"));
        JsonAddString(routing, QStringLiteral("Host"), custom->Host());
        JsonAddInteger(routing, QStringLiteral("Port"), custom->Port());
    }
}

// Required string, trimmed.
QString ReadString(const TJsonValue& anObject, const QString& aName, bool aRequireNonEmpty)
{
    return JsonAsString(JsonGetValue(anObject, aName), false, aRequireNonEmpty);
}

// The pair "Authorization" of anObject, when there is one: the password (none where the keyring holds
// it), then the name under aNameKey.
std::optional<TCredentials> ReadCredentials(const TJsonValue& anObject, const QString& aNameKey)
{
    // A missing pair is a valid file without saved credentials, so it gives nullopt instead of
    // raising.
    const TJsonValue* value = JsonFindValue(anObject, QStringLiteral("Authorization"));
    if (!value)
        return std::nullopt;
    const TJsonValue& credentials = JsonAsObject(*value);
    const TJsonValue* password = JsonFindValue(credentials, QStringLiteral("Password"));
    // The text is empty both for a "Password" of "" and for none at all. Only the pointer tells
    // them apart, which is why the flag comes from it: false in the first case, true in the
    // second.
    const QString text = password ? DecryptPassword(JsonAsString(*password, false, false)) : QString();
    return TCredentials{ReadString(credentials, aNameKey, false), text, !password};
}

Ref<YProxyRouting> ReadRouting(const TJsonValue& aProxy)
{
    const TJsonValue& routing = JsonAsObject(JsonGetValue(aProxy, QStringLiteral("Routing")));
    const QString kind = ReadString(routing, QStringLiteral("Kind"), true);
    // The kinds are compared with their case, so "system" is unknown and raises. "Host" and "Port"
    // are looked at only for "Custom"; beside another kind they are ignored.
    if (kind == QStringLiteral("System"))
        return TProxySystemRouting::Create();
    if (kind == QStringLiteral("Direct"))
        return TProxyDirectRouting::Create();
    if (kind == QStringLiteral("Custom")) {
        const QString host = ReadString(routing, QStringLiteral("Host"), true);
        const int port = JsonAsInteger(JsonGetValue(routing, QStringLiteral("Port")));
        // Only a proxy that the connection settings accept is ever saved; anything else would go to
        // the connection as it stands.
        if (!IsValidProxyHost(host) || !IsValidProxyPort(port))
            throw EJsonReadingError("Invalid proxy host \"%s\" or port %d", {host, port});
        return TProxyCustomRouting::Create(host, port);
    }
    // Raising here costs more than the routing: LoadFromFile then drops the credentials of the
    // same file as well.
    throw EJsonReadingError("Unknown routing kind \"%s\"", {kind});
}

} // namespace

Ref<YDorrikConfig> TDorrikConfig::Create()
{
    // Null credentials stand for none saved, but the routing must be there, because AddRouting has
    // no form for a missing one.
    return Create(nullptr, TProxySystemRouting::Create(), nullptr);
}

Ref<YDorrikConfig> TDorrikConfig::Create(const Ref<YQuonAuthorization>& aQuonAuthorization,
    const Ref<YProxyRouting>& aProxyRouting, const Ref<YProxyAuthorization>& aProxyAuthorization)
{
    return Adopt(new TDorrikConfig(aQuonAuthorization, aProxyRouting, aProxyAuthorization));
}

Ref<YDorrikConfig> TDorrikConfig::LoadFromFile(const QString& aFilePath)
{
    try {
        // The result is all or nothing: ReadFromFile makes the configuration only after every part
        // has been read, so no half-filled one can come out.
        return ReadFromFile(aFilePath);
    } catch (const EException&) {
        // Whatever went wrong (file, text, JSON, cipher), the file is of no use; the next successful
        // login replaces it.
        return Create();
    }
}

TDorrikConfig::TDorrikConfig(const Ref<YQuonAuthorization>& aQuonAuthorization, const Ref<YProxyRouting>& aProxyRouting,
    const Ref<YProxyAuthorization>& aProxyAuthorization)
    : fQuonAuthorization(aQuonAuthorization)
    , fProxyRouting(aProxyRouting)
    , fProxyAuthorization(aProxyAuthorization)
{ }

Ref<YQuonAuthorization> TDorrikConfig::QuonAuthorization() const
{
    return fQuonAuthorization;
}

// The keyring flag does not follow the credentials. Whoever replaces them must also call
// SetQuonPasswordInKeyring when the new password is kept elsewhere than the old one, or SaveToFile
// goes by the old flag.
void TDorrikConfig::SetQuonAuthorization(const Ref<YQuonAuthorization>& aQuonAuthorization)
{
    fQuonAuthorization = aQuonAuthorization;
}

Ref<YProxyRouting> TDorrikConfig::ProxyRouting() const
{
    return fProxyRouting;
}

// SaveToFile can write only system, direct and custom routings, so aProxyRouting must be one of
// these.
void TDorrikConfig::SetProxyRouting(const Ref<YProxyRouting>& aProxyRouting)
{
    fProxyRouting = aProxyRouting;
}

Ref<YProxyAuthorization> TDorrikConfig::ProxyAuthorization() const
{
    return fProxyAuthorization;
}

// As with the service's credentials, the flag for the keyring stays as it was.
void TDorrikConfig::SetProxyAuthorization(const Ref<YProxyAuthorization>& aProxyAuthorization)
{
    fProxyAuthorization = aProxyAuthorization;
}

bool TDorrikConfig::QuonPasswordInKeyring() const
{
    return fQuonPasswordInKeyring;
}

// This only decides whether SaveToFile leaves the password out; it neither moves the password to
// the keyring nor clears it in the credentials.
void TDorrikConfig::SetQuonPasswordInKeyring(bool anInKeyring)
{
    fQuonPasswordInKeyring = anInKeyring;
}

bool TDorrikConfig::ProxyPasswordInKeyring() const
{
    return fProxyPasswordInKeyring;
}

void TDorrikConfig::SetProxyPasswordInKeyring(bool anInKeyring)
{
    fProxyPasswordInKeyring = anInKeyring;
}

void TDorrikConfig::SaveToFile(const QString& aFilePath) const
{
    const Ref<YQuonJson> json = TQuonJson::Create();
    TJsonValue& root = json->Root();
    // Without credentials the flag has no effect and leaves no trace in the file.
    if (fQuonAuthorization)
        AddCredentials(root, QStringLiteral("UserId"), fQuonAuthorization->UserId(), fQuonAuthorization->Password(),
            fQuonPasswordInKeyring);
    // "Proxy" is written even without proxy credentials, because ReadFromFile requires it and the
    // "Routing" inside it.
    TJsonValue& proxy = JsonAddObject(root, QStringLiteral("Proxy"));
    AddRouting(proxy, fProxyRouting);
    if (fProxyAuthorization)
        AddCredentials(proxy, QStringLiteral("UserName"), fProxyAuthorization->UserName(),
            fProxyAuthorization->Password(), fProxyPasswordInKeyring);
    // The saved routing and credentials must survive a crash or a full disk during the write. A
    // password in the file is only obscured, so nobody but the user may read it.
    json->ToUtf8()->WriteToFile(aFilePath, woAtomically | woPrivate);
}

Ref<YDorrikConfig> TDorrikConfig::ReadFromFile(const QString& aFilePath)
{
    const QString text
        = TVellData::ReadedFromFile(aFilePath)->DecodeToStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble);
    const Ref<YQuonJson> json = TQuonJson::Parse(text);
    const TJsonValue& root = json->Root();
    const std::optional<TCredentials> quonCredentials = ReadCredentials(root, QStringLiteral("UserId"));
    const TJsonValue& proxy = JsonAsObject(JsonGetValue(root, QStringLiteral("Proxy")));
    const Ref<YProxyRouting> routing = ReadRouting(proxy);
    const std::optional<TCredentials> proxyCredentials = ReadCredentials(proxy, QStringLiteral("UserName"));
    const Ref<YDorrikConfig> config = Create(
        quonCredentials ? TQuonAuthorization::Create(quonCredentials->name, quonCredentials->password) : nullptr,
        routing,
        proxyCredentials ? TProxyAuthorization::Create(proxyCredentials->name, proxyCredentials->password) : nullptr);
    // Create leaves both flags false, so they are set afterwards. A file with only
    // {"UserId":"demo"} in "Authorization" gives the user demo, an empty password and true; a file
    // without the pair gives null credentials and false.
    config->SetQuonPasswordInKeyring(quonCredentials && quonCredentials->passwordInKeyring);
    config->SetProxyPasswordInKeyring(proxyCredentials && proxyCredentials->passwordInKeyring);
    return config;
}
