/*
 * Builds a throwaway certificate authority and a server certificate signed by it, in memory
 * through OpenSSL, and writes them out as PEM. Each certificate passes through the same order: a
 * fresh key, the basic fields, the extensions, then the signature. The authority's key is never
 * written and is gone when MakeLocalCertificates returns, so a replacement server certificate
 * means a new authority too.
 */
#include "TlsCertificates.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool aSucceeded, const char* aStep)
{
    if (!aSucceeded)
        throw std::runtime_error(std::string("Making a test certificate failed at ") + aStep);
}

Key NewKey()
{
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Check(key != nullptr, "key generation");
    return key;
}

// The value uses OpenSSL's configuration syntax. Some values are computed from the context: "hash"
// from the subject's public key, "keyid:always" from the issuer's key identifier.
void AddExtension(X509* aCertificate, X509* anIssuer, int anId, const char* aValue)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, anIssuer, aCertificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, anId, aValue);
    Check(extension != nullptr, "extension");
    // The certificate takes its own copy, appended at the end by -1, so the extension made here
    // must still be freed.
    X509_add_ext(aCertificate, extension, -1);
    X509_EXTENSION_free(extension);
}

Certificate NewCertificate(EVP_PKEY* aKey, const QString& aCommonName, long aSerial)
{
    Certificate certificate(X509_new(), &X509_free);
    Check(certificate != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), aSerial);
    // Starting a day in the past keeps the certificate valid for a clock that runs up to 24 hours
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(certificate.get(), aKey);
    const QByteArray name = aCommonName.toUtf8();
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_UTF8,
        reinterpret_cast<const unsigned char*>(name.constData()), -1, -1, 0);
    return certificate;
}

// Must come last, since the signature covers the issuer name, the extensions and all other fields.
// For the authority, certificate and issuer are the same object.
void Sign(X509* aCertificate, X509* anIssuer, EVP_PKEY* anIssuerKey)
{
    X509_set_issuer_name(aCertificate, X509_get_subject_name(anIssuer));
    Check(X509_sign(aCertificate, anIssuerKey, EVP_sha256()) > 0, "signing");
}

template <class Write> void WritePem(const QString& aPath, Write aWrite)
{
    // Encoding goes to memory first, so a failure there leaves an existing file untouched. The BIO
    // owns the bytes that data points to and must outlive the write.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    Check(bio && aWrite(bio.get()), "PEM encoding");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    QFile file(aPath);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data, size) == size, "writing");
}

TTlsCertificateFiles FilesIn(const QString& aFolder)
{
    const QDir folder(aFolder);
    return {folder.filePath("ca.pem"), folder.filePath("server.pem"), folder.filePath("server-key.pem")};
}

} // namespace

TTlsCertificateFiles MakeLocalCertificates(const QString& aFolder, const QString& aCommonName)
{
    const Key caKey = NewKey();
    const Certificate ca = NewCertificate(caKey.get(), aCommonName, 1);
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The server's authority key identifier is copied from this one, so it has to be present
    // before the server's extensions are added.
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    Sign(ca.get(), ca.get(), caKey.get());

    const Key serverKey = NewKey();
    // Serial 2, because the authority already used 1 under the same issuer name.
    const Certificate server = NewCertificate(serverKey.get(), QStringLiteral("localhost"), 2);
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    Sign(server.get(), ca.get(), caKey.get());

    const TTlsCertificateFiles files = FilesIn(aFolder);
    WritePem(files.CaCertificatePath, [&](BIO* bio) { return PEM_write_bio_X509(bio, ca.get()); });
    WritePem(files.ServerCertificatePath, [&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()); });
    WritePem(files.ServerKeyPath, [&](BIO* bio) {
        // Without a cipher or passphrase the key is stored unencrypted, so a server can load it
        // unattended.
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    QFile::setPermissions(files.ServerKeyPath, QFile::ReadOwner | QFile::WriteOwner);
    return files;
}

TTlsCertificateFiles LoadOrMakeLocalCertificates(const QString& aFolder, const QString& aCommonName)
{
    const TTlsCertificateFiles files = FilesIn(aFolder);
    // One missing file causes all three to be remade, because they match only when they come from
    // the same run.
    if (QFile::exists(files.CaCertificatePath) && QFile::exists(files.ServerCertificatePath)
        && QFile::exists(files.ServerKeyPath))
        return files;
    return MakeLocalCertificates(aFolder, aCommonName);
}
