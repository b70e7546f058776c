#pragma once

#include <QString>

// PEM files of a private certificate authority and of a server certificate it signed for
// "localhost" and 127.0.0.1. Used by the local download service and by the tests' servers, so that
// clients verify certificates for real against a CA of their own.
struct TTlsCertificateFiles {
    QString CaCertificatePath;
    QString ServerCertificatePath;
    QString ServerKeyPath;
};

// Writes a new CA and server certificate into aFolder (which must exist); aCommonName names the CA.
// Throws std::runtime_error when OpenSSL or the file system fails.
TTlsCertificateFiles MakeLocalCertificates(const QString& aFolder, const QString& aCommonName);

// The files in aFolder when all three exist there, else new ones made by MakeLocalCertificates.
TTlsCertificateFiles LoadOrMakeLocalCertificates(const QString& aFolder, const QString& aCommonName);
