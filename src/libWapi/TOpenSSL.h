#pragma once

#include "TVellObject.h"
#include "YOpenSSL.h"

#include <QString>

// What the process offers for TLS: libcurl initialised once, with OpenSSL as its TLS library.
struct TOpenSslLibraries {
    bool Loaded = false;
    // The crypto library as loaded: its file name and full path.
    QString CryptoLibraryName;
    QString CryptoLibraryPath;
    // When not loaded: what is missing, comma-separated.
    QString FailedNames;
};

// TLS readiness. The TLS libraries are system libraries here, so nothing is installed: the folder
// only appears in the log, and loading means making sure libcurl is initialised and speaks TLS
// through the OpenSSL this program links.
class TOpenSSL : public TVellObject, public virtual YOpenSSL
{
    VELL_CLASS(TOpenSSL)

public:
    // Logs the folder to the "App" log and returns the object to load with. Never raises.
    static Ref<YOpenSSL> InstallToFolder(const QString& aFolderPath);
    static Ref<YOpenSSL> Create(const QString& aFolderPath);

    QString FolderPath() const;
    // With an empty folder, nothing; otherwise the outcome of LoadOpenSSLLibrary in the "App" log.
    void LoadToMemory() override;

    // Initialises libcurl on the first call (thread-safe) and tells what TLS the process offers.
    // Every web call asks before it starts.
    static TOpenSslLibraries LoadOpenSSLLibrary();
    // What keeps TLS from being used, comma-separated; empty when nothing does. aTlsVersion is
    // libcurl's name of its TLS library ("OpenSSL/3.0.19"), aLinkedMajorVersion the major version of
    // the OpenSSL this program links: both must be the same library for the TLS hooks to work.
    static QString MissingTlsParts(
        bool aCurlInitialised, bool aCurlHasTls, const QString& aTlsVersion, int aLinkedMajorVersion);

protected:
    explicit TOpenSSL(const QString& aFolderPath);

private:
    const QString fFolderPath;
};
