/*
 * Checks once per process whether libcurl can do TLS through the linked OpenSSL, and logs the
 * outcome. LoadToMemory asks LoadOpenSSLLibrary, which runs InitialiseLibraries on its first call
 * and afterwards hands out copies of the stored result. MissingTlsParts does the judging from
 * plain values, so it depends on no library state.
 */
#include "TOpenSSL.h"

#include "TVellLog.h"
#include "WapiPlatform.h"

#include <QFileInfo>
#include <QStringList>
#include <curl/curl.h>
#include <mutex>
#include <openssl/crypto.h>

namespace {

TOpenSslLibraries InitialiseLibraries()
{
    const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
    TOpenSslLibraries result;
    // A missing TLS name becomes an empty string, which cannot pass the version check.
    result.FailedNames = TOpenSSL::MissingTlsParts(initialised, (version->features & CURL_VERSION_SSL) != 0,
        QString::fromLatin1(version->ssl_version ? version->ssl_version : ""), int(OPENSSL_version_major()));
    if (result.FailedNames.isEmpty()) {
        result.CryptoLibraryPath = LoadedCryptoLibraryPath();
        result.CryptoLibraryName = QFileInfo(result.CryptoLibraryPath).fileName();
        result.Loaded = true;
    }
    return result;
}

} // namespace

Ref<YOpenSSL> TOpenSSL::InstallToFolder(const QString& aFolderPath)
{
    AppLog()->Separate(llInfo);
    AppLog()->Write(llInfo, QString::fromLatin1(StaticClassName), QStringLiteral("InstallToFolder %s"), {aFolderPath});
    return Create(aFolderPath);
}

Ref<YOpenSSL> TOpenSSL::Create(const QString& aFolderPath)
{
    return Adopt(new TOpenSSL(aFolderPath));
}

TOpenSSL::TOpenSSL(const QString& aFolderPath)
    : fFolderPath(aFolderPath)
{ }

QString TOpenSSL::FolderPath() const
{
    return fFolderPath;
}

void TOpenSSL::LoadToMemory()
{
    if (fFolderPath.isEmpty())
        return;
    const Ref<YVellLog> log = AppLog();
    // An EException ends up in the log instead of reaching the caller.
    try {
        log->Info(this, QStringLiteral("LoadToMemory %s"), {fFolderPath});
        const TOpenSslLibraries libraries = LoadOpenSSLLibrary();
        if (libraries.Loaded)
            log->Info(this, QStringLiteral("Libraries loaded (%s from \"%s\")"),
                {libraries.CryptoLibraryName, libraries.CryptoLibraryPath});
        else
            log->Error(this, QStringLiteral("LoadOpenSSLLibrary failed (%s)"), {libraries.FailedNames});
    } catch (const EException& e) {
        log->Error(this, QStringLiteral("LoadToMemory failed %s: %s"), {e.ClassName(), e.Message()});
    }
}

TOpenSslLibraries TOpenSSL::LoadOpenSSLLibrary()
{
    static std::once_flag once;
    static TOpenSslLibraries libraries;
    // Callers arriving during the first run wait for it. A result with missing parts is kept as
    // well, so later calls do not try again; only an exception leaves the flag unset.
    std::call_once(once, [] { libraries = InitialiseLibraries(); });
    return libraries;
}

QString TOpenSSL::MissingTlsParts(
    bool aCurlInitialised, bool aCurlHasTls, const QString& aTlsVersion, int aLinkedMajorVersion)
{
    QStringList missing;
    if (!aCurlInitialised)
        missing += QStringLiteral("curl_global_init");
    // At most one libssl entry is added. With linked version 3, "OpenSSL/3.0.19" passes, while
    // "OpenSSL/1.1.1" adds "libssl (libcurl uses OpenSSL/1.1.1)". The dot after the number keeps 3
    // from matching 30.
    if (!aCurlHasTls)
        missing += QStringLiteral("libssl");
    else if (!aTlsVersion.startsWith(QStringLiteral("OpenSSL/%1.").arg(aLinkedMajorVersion)))
        missing += QStringLiteral("libssl (libcurl uses %1)").arg(aTlsVersion);
    return missing.join(QStringLiteral(", "));
}
