#include "Dorrik.h"

#include "Coop.h"
#include "DorrikBuildSettings.h"
#include "Proxy.h"
#include "Quon.h"
#include "TDorrik.h"
#include "TVellData.h"
#include "TVellLog.h"
#include "TVellLogFileWriter.h"
#include "TWapiWebCall.h"
#include "Wapi.h"

#include <QFontDatabase>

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

void StartDebugLog()
{
    const Ref<YDorrik> dorrik = TheDorrik();
    const Ref<YVellLogWriter> writer = TVellLogFileWriter::Create(dorrik->LogFilePath(), 0);
    for (const Ref<YVellLog>& log : {AppLog(), VellLog(), CoopLog(), QuonLog(), WapiLog(), ProxyLog()}) {
        log->SetWriter(writer);
        if (log->Module() != u"App")
            log->SetLevel(llDebug);
    }
    AppLog()->Notice(QStringLiteral("Activate %o %s %s %s"),
        {dorrik->Version(), ClientLanguageName(dorrik->Language()),
            BuildConfigurationName(dorrik->BuildConfiguration()), dorrik->ExeFilePath()});
    AppLog()->Separate(llNotice);
}

void ApplyExtraCaFileFromEnvironment()
{
    static const char name[] = "ZBERNIK_EXTRA_CA_FILE";
    if (qEnvironmentVariableIsSet(name))
        TWapiWebCall::SetExtraCaFile(qEnvironmentVariable(name));
}

QString UiFontFamily()
{
    static const QString segoeUi = QStringLiteral("Segoe UI");
    return QFontDatabase::hasFamily(segoeUi) ? segoeUi : QStringLiteral("Liberation Sans");
}

QFont UiFont()
{
    QFont font(UiFontFamily());
    font.setPixelSize(12);
    return font;
}
