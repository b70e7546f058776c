// The configuration file as the program loads it, its obscured passwords included: whatever the file
// holds, loading gives a configuration that saves and loads again unchanged, with a proxy entered by
// hand only as the connection settings accept one. Then the obscuring of a password both ways.

#include "Dorrik.h"
#include "EVellException.h"
#include "FuzzSupport.h"
#include "Proxy.h"
#include "TDorrikConfig.h"
#include "YProxyAuthorization.h"
#include "YProxyRouting.h"
#include "YQuonAuthorization.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Everything a loaded configuration holds, as one text.
QString Described(const Ref<YDorrikConfig>& aConfig)
{
    QStringList parts;
    if (const Ref<YQuonAuthorization> quon = aConfig->QuonAuthorization())
        parts << quon->UserId() << quon->Password();
    parts << aConfig->ProxyRouting()->Info();
    if (const Ref<YProxyAuthorization> proxy = aConfig->ProxyAuthorization())
        parts << proxy->UserName() << proxy->Password();
    parts << BoolToText(aConfig->QuonPasswordInKeyring()) << BoolToText(aConfig->ProxyPasswordInKeyring());
    return parts.join(u'\n');
}

void WriteFile(const QString& aPath, const QByteArray& aBytes)
{
    QFile file(aPath);
    FuzzRequire(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(aBytes) == aBytes.size(),
        "the input is written into a file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    static const QTemporaryDir folder;
    const QString loadedPath = folder.filePath(QStringLiteral("Config.json"));
    const QString savedPath = folder.filePath(QStringLiteral("Saved.json"));
    const QByteArray input = FuzzBytes(aData, aSize);

    WriteFile(loadedPath, input);
    const Ref<YDorrikConfig> loaded = TDorrikConfig::LoadFromFile(loadedPath);
    // Only what the connection settings accept is ever saved, so only that is loaded.
    if (const Ref<YProxyCustomRouting> custom = loaded->ProxyRouting().As<YProxyCustomRouting>())
        FuzzRequire(IsValidProxyHost(custom->Host()) && IsValidProxyPort(custom->Port()),
            "a proxy entered by hand has a valid host and port");
    loaded->SaveToFile(savedPath);
    const Ref<YDorrikConfig> again = TDorrikConfig::LoadFromFile(savedPath);
    FuzzRequire(Described(again) == Described(loaded), "a loaded configuration saves and loads unchanged");

    // The input as an obscured password, and as a password to obscure.
    try {
        DecryptPassword(QString::fromUtf8(input));
    } catch (const EVellConversionError&) {
    } catch (const EVellEncryptionError&) { }
    const QString password = QString::fromUtf8(input);
    FuzzRequire(DecryptPassword(EncryptPassword(password)) == password, "an obscured password reads back");
    return 0;
}
