#include "TQuonClient.h"

#include "Vell.h"

Ref<YQuonClient> TQuonClient::Create(const Ref<YVellVersion>& aVersion, TQuonClientLanguage aLanguage)
{
    VELL_ASSERT(aVersion);
    return Adopt(new TQuonClient(aVersion, aLanguage));
}

TQuonClient::TQuonClient(const Ref<YVellVersion>& aVersion, TQuonClientLanguage aLanguage)
    : fVersion(aVersion)
    , fLanguage(aLanguage)
{ }

Ref<YVellVersion> TQuonClient::Version() const
{
    return fVersion;
}

TQuonClientLanguage TQuonClient::Language() const
{
    return fLanguage;
}

TJsonValue TQuonClient::ToJson() const
{
    TJsonValue json = TJsonValue::object();
    JsonAddString(json, QStringLiteral("Version"), fVersion->ToStringWithFormat(QStringLiteral("%d.%.2d.%.3d.%.4d")));
    JsonAddString(json, QStringLiteral("Language"), ClientLanguageName(fLanguage));
    return json;
}

QString TQuonClient::InfoDetails() const
{
    return FormatWithObjects("Version=%o, Language=%s", {fVersion, ClientLanguageName(fLanguage)});
}
