#include "Dorrik.h"

#include "DorrikBuildSettings.h"
#include "TVellData.h"

namespace {

Ref<YVellData> Utf8Of(const QString& aText)
{
    return TVellData::EncodedFromStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble, aText);
}

} // namespace

QString ConfigPasswordKey()
{
    return QString::fromLatin1(ZbernikConfigPasswordKey);
}

QString EncryptPassword(const QString& aPassword)
{
    if (aPassword.isEmpty())
        return QString();
    return Utf8Of(aPassword)->Encrypt(Utf8Of(ConfigPasswordKey()))->EncodeToBase64(NullInteger);
}

QString DecryptPassword(const QString& aText)
{
    if (aText.isEmpty())
        return QString();
    return TVellData::DecodedFromBase64(aText)
        ->Decrypt(Utf8Of(ConfigPasswordKey()))
        ->DecodeToStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble);
}
