#include "TWapiCurlTransfer.h"

#include "EFileError.h"
#include "TVellData.h"
#include "TVellDataStream.h"
#include "TVellString.h"
#include "TWapiBodyFile.h"
#include "TWapiHeaders.h"
#include "TWapiWebCall.h"
#include "WapiCallExceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <openssl/bn.h>
#include <openssl/x509.h>
#include <system_error>
#include <unistd.h>

namespace {

// Header lines that libcurl writes itself; a request header of the same name is left out, so
// libcurl's line wins.
const QStringList kCurlOwnHeaders = {QStringLiteral("Host"), QStringLiteral("Content-Length")};
// Lines that libcurl would add of its own accord; they go out only as the request's headers.
const QStringList kCurlDefaultHeaders
    = {QStringLiteral("Accept"), QStringLiteral("Content-Type"), QStringLiteral("Expect")};

bool ContainsName(const QStringList& aNames, const QString& aName)
{
    return aNames.contains(aName, Qt::CaseInsensitive);
}

// Large reads keep the number of write calls, and of progress reports, small for large bodies.
constexpr long kReceiveBufferSize = 256 * 1024;

// The slot of an SSL context that leads its verify callback back to the transfer.
int TransferIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

struct TOpenSslFree {
    void operator()(char* aText) const { OPENSSL_free(aText); }
    void operator()(BIGNUM* aNumber) const { BN_free(aNumber); }
};

QString OneLineName(const X509_NAME* aName)
{
    const std::unique_ptr<char, TOpenSslFree> text(X509_NAME_oneline(aName, nullptr, 0));
    return text ? QString::fromUtf8(text.get()) : QString();
}

QString SerialNumber(const X509* aCertificate)
{
    const std::unique_ptr<BIGNUM, TOpenSslFree> number(
        ASN1_INTEGER_to_BN(X509_get0_serialNumber(aCertificate), nullptr));
    const std::unique_ptr<char, TOpenSslFree> text(number ? BN_bn2hex(number.get()) : nullptr);
    return text ? QString::fromLatin1(text.get()) : QString();
}

// The system's text for an error number, and libcurl's description of what failed.
QString SocketErrorMessage(int anErrorNumber, const QString& aCurlMessage)
{
    if (anErrorNumber == 0)
        return aCurlMessage;
    const QString system = QString::fromStdString(std::generic_category().message(anErrorNumber));
    return aCurlMessage.contains(system) ? aCurlMessage : aCurlMessage + QStringLiteral(" (") + system + u')';
}

} // namespace

TWapiCurlTransfer::TWapiCurlTransfer(TWapiWebCall& aCall, const TWapiCurlSettings& aSettings)
    : fCall(aCall)
    , fSettings(aSettings)
    , fHandle(curl_easy_init())
{
    if (!fHandle)
        throw ECurlError(QStringLiteral("curl_easy_init failed"));
    try {
        SetOption(CURLOPT_ERRORBUFFER, fErrorBuffer);
        SetOption(CURLOPT_NOSIGNAL, 1L);
        SetOption(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
        SetOption(CURLOPT_PROTOCOLS_STR, "http,https");
        SetOption(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        SetOption(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_DEFAULT));
        SetOption(CURLOPT_SSL_VERIFYPEER, 1L);
        SetOption(CURLOPT_SSL_VERIFYHOST, 2L);
        SetOption(CURLOPT_SSL_CTX_FUNCTION, &PrepareSslContext);
        SetOption(CURLOPT_SSL_CTX_DATA, this);
        SetOption(CURLOPT_CONNECTTIMEOUT_MS, long(fSettings.Timeouts.ConnectMs));
        SetOption(CURLOPT_LOW_SPEED_LIMIT, 1L);
        SetOption(CURLOPT_LOW_SPEED_TIME, long(fSettings.Timeouts.LowSpeedSeconds));
        SetOption(CURLOPT_NOPROGRESS, 0L);
        SetOption(CURLOPT_XFERINFOFUNCTION, &Progress);
        SetOption(CURLOPT_XFERINFODATA, this);
        SetOption(CURLOPT_HEADERFUNCTION, &ReceiveHeader);
        SetOption(CURLOPT_HEADERDATA, this);
        SetOption(CURLOPT_WRITEFUNCTION, &ReceiveContent);
        SetOption(CURLOPT_WRITEDATA, this);
        SetOption(CURLOPT_SOCKOPTFUNCTION, &SocketOpened);
        SetOption(CURLOPT_SOCKOPTDATA, this);
        SetOption(CURLOPT_CLOSESOCKETFUNCTION, &CloseSocket);
        SetOption(CURLOPT_CLOSESOCKETDATA, this);
        if (fSettings.Traced) {
            SetOption(CURLOPT_DEBUGFUNCTION, &Trace);
            SetOption(CURLOPT_DEBUGDATA, this);
            SetOption(CURLOPT_VERBOSE, 1L);
        }
    } catch (...) {
        curl_easy_cleanup(fHandle);
        throw;
    }
}

TWapiCurlTransfer::~TWapiCurlTransfer()
{
    curl_easy_cleanup(fHandle);
    curl_slist_free_all(fHeaderList);
    RemoveBodyFile();
}

void TWapiCurlTransfer::UseProxy(const QString& aHost, int aPort, const Ref<YProxyAuthorization>& anAuthorization)
{
    const QString host = aHost.contains(u':') ? u'[' + aHost + u']' : aHost;
    const QByteArray url = QStringLiteral("http://%1:%2").arg(host).arg(aPort).toUtf8();
    SetOption(CURLOPT_PROXY, url.constData());
    SetOption(CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    // Not set, libcurl would let the no_proxy environment bypass the proxy.
    SetOption(CURLOPT_NOPROXY, "");
    fProxyAuthorized = bool(anAuthorization);
    if (fProxyAuthorized) {
        SetOption(CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
        SetOption(CURLOPT_PROXYUSERNAME, anAuthorization->UserName().toUtf8().constData());
        SetOption(CURLOPT_PROXYPASSWORD, anAuthorization->Password().toUtf8().constData());
    }
}

void TWapiCurlTransfer::UseNoProxy()
{
    // The empty proxy keeps libcurl from taking one from the environment.
    SetOption(CURLOPT_PROXY, "");
    fProxyAuthorized = false;
}

TWapiCurlResponse TWapiCurlTransfer::Perform(TWapiMethod aMethod, const QString& anUrl,
    const Ref<YVellImmutableData>& aBody, const Ref<YWapiHeaders>& aHeaders,
    const Ref<YWapiAuthorization>& aServerAuthorization, const QString& aBodyFilePath)
{
    // A redirect's body never stays in the file of the request.
    RemoveBodyFile();
    fBodyFilePath = aBodyFilePath;
    fBodyDestinationChosen = false;
    fBodyFileKept = false;
    fBodyFileSize = 0;
    fPendingException = nullptr;
    fErrorBuffer[0] = '\0';
    fReceivesContent = aMethod != wmHead;
    fSendingTotalSize = aBody ? aBody->Size() : 0;
    fReceivingTotalSize = 0;
    fSendingBegun = false;
    fReceivingBegun = false;
    fStatusLine.clear();
    fHeaderLines.clear();
    fHeaderBlockEnded = false;
    fContent = TVellData::Create();
    fContentStream = fContent->Stream();

    SetOption(CURLOPT_URL, anUrl.toUtf8().constData());
    SetOption(CURLOPT_CUSTOMREQUEST, nullptr);
    if (aMethod == wmHead)
        SetOption(CURLOPT_NOBODY, 1L);
    else if (aBody) {
        // libcurl sends straight from the body's buffer, which the caller keeps alive.
        SetOption(CURLOPT_POSTFIELDS, aBody->Size() > 0 ? aBody->Buffer() : "");
        SetOption(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(aBody->Size()));
    } else
        SetOption(CURLOPT_HTTPGET, 1L);
    if (aMethod != wmGet && aMethod != wmHead && aMethod != wmPost)
        SetOption(CURLOPT_CUSTOMREQUEST, WapiMethodName(aMethod).toLatin1().constData());

    if (aServerAuthorization) {
        SetOption(CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        SetOption(CURLOPT_USERNAME, aServerAuthorization->UserName().toUtf8().constData());
        SetOption(CURLOPT_PASSWORD, aServerAuthorization->Password().toUtf8().constData());
    } else {
        SetOption(CURLOPT_USERNAME, nullptr);
        SetOption(CURLOPT_PASSWORD, nullptr);
    }
    SetRequestHeaders(aHeaders, bool(aServerAuthorization));

    const CURLcode result = curl_easy_perform(fHandle);
    if (fPendingException)
        std::rethrow_exception(std::exchange(fPendingException, nullptr));
    if (result == CURLE_OK || result == CURLE_PARTIAL_FILE) {
        // An empty body is an empty file.
        if (!fBodyDestinationChosen)
            ChooseBodyDestination();
        if (fBodyFile) {
            fBodyFile->close();
            if (fBodyFile->error() != QFileDevice::NoError)
                throw EBodyFileError(EFileError::CannotWrite(*fBodyFile).Message());
        }
        long code = 0;
        curl_easy_getinfo(fHandle, CURLINFO_RESPONSE_CODE, &code);
        return Response(int(code), false);
    }
    long connectCode = 0;
    curl_easy_getinfo(fHandle, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    if (connectCode != 0 && connectCode / 100 != 2)
        return Response(int(connectCode), true);
    RaiseError(result);
}

// Every request header in its order, except those that libcurl writes itself, whose lines win.
// libcurl's default lines that the request does not hold are switched off ("Name:").
void TWapiCurlTransfer::SetRequestHeaders(const Ref<YWapiHeaders>& aHeaders, bool aServerAuthorized)
{
    QStringList own = kCurlOwnHeaders;
    if (aServerAuthorized)
        own += QStringLiteral("Authorization");
    if (fProxyAuthorized)
        own += QStringLiteral("Proxy-Authorization");

    QList<QByteArray> lines;
    QStringList names;
    const Ref<YVellPairEnumerator> pairs = aHeaders->PairEnumerator();
    QString name;
    QString value;
    while (pairs->Next(name, TVellString::Unwrapped, value, TVellString::Unwrapped)) {
        names += name;
        if (!ContainsName(own, name))
            lines += (name + QStringLiteral(": ") + value).toUtf8();
    }
    for (const QString& defaultName : kCurlDefaultHeaders)
        if (!ContainsName(names, defaultName))
            lines += (defaultName + u':').toUtf8();

    curl_slist* list = nullptr;
    for (const QByteArray& line : lines) {
        curl_slist* longer = curl_slist_append(list, line.constData());
        if (!longer) {
            curl_slist_free_all(list);
            throw std::bad_alloc();
        }
        list = longer;
    }
    SetOption(CURLOPT_HTTPHEADER, list);
    curl_slist_free_all(std::exchange(fHeaderList, list));
}

TWapiCurlResponse TWapiCurlTransfer::Response(int aStatusCode, bool aTunnelRefused) const
{
    TWapiCurlResponse response;
    response.StatusCode = aStatusCode;
    response.TunnelRefused = aTunnelRefused;
    const qsizetype first = fStatusLine.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : fStatusLine.indexOf(' ', first + 1);
    response.StatusText = second < 0 ? QString() : QString::fromLatin1(fStatusLine.mid(second + 1));
    // The first occurrence of a name counts; an empty value is no header.
    response.Headers = TWapiHeaders::Create();
    for (const QByteArray& line : fHeaderLines) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QString name = QString::fromLatin1(line.left(colon).trimmed());
        const QString value = QString::fromLatin1(line.mid(colon + 1).trimmed());
        if (response.Headers->Items(name).isEmpty())
            response.Headers->SetItems(name, value);
    }
    response.Content = fContent;
    if (fBodyFile)
        response.BodyFile = TWapiBodyFile::Create(fBodyFile->fileName(), fBodyFileSize);
    char* redirectUrl = nullptr;
    curl_easy_getinfo(fHandle, CURLINFO_REDIRECT_URL, &redirectUrl);
    response.RedirectUrl = QString::fromUtf8(redirectUrl);
    return response;
}

void TWapiCurlTransfer::RaiseError(CURLcode aResult) const
{
    const QString message = QString::fromUtf8(fErrorBuffer[0] ? fErrorBuffer : curl_easy_strerror(aResult)).trimmed();
    switch (aResult) {
    case CURLE_OPERATION_TIMEDOUT:
        throw ECurlTimeout(message);
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: {
        long errorNumber = 0;
        curl_easy_getinfo(fHandle, CURLINFO_OS_ERRNO, &errorNumber);
        throw ECurlSocketError(int(errorNumber), SocketErrorMessage(int(errorNumber), message));
    }
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
        throw ECurlSslError(message);
    default:
        throw ECurlError(message);
    }
}

// A failing option would quietly change what the transfer does, verification among it.
template <class TValue> void TWapiCurlTransfer::SetOption(CURLoption anOption, TValue aValue)
{
    const CURLcode result = curl_easy_setopt(fHandle, anOption, aValue);
    if (result != CURLE_OK)
        throw ECurlError(QStringLiteral("Setting option %d failed: %s"),
            {int(anOption), QString::fromUtf8(curl_easy_strerror(result))});
}

template <class TResult, class TStep> TResult TWapiCurlTransfer::Guarded(TResult anAbort, TStep aStep) noexcept
{
    if (fPendingException)
        return anAbort;
    try {
        return aStep();
    } catch (...) {
        fPendingException = std::current_exception();
        return anAbort;
    }
}

// Each header line of every response, the refused tunnel's and interim ones included; a status line
// starts a new block.
size_t TWapiCurlTransfer::ReceiveHeader(char* aBuffer, size_t aSize, size_t aCount, void* aTransfer)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    const size_t size = aSize * aCount;
    return self->Guarded(size_t(0), [&] {
        const QByteArray line = QByteArray(aBuffer, qsizetype(size)).trimmed();
        if (line.startsWith("HTTP/")) {
            self->fStatusLine = line;
            self->fHeaderLines.clear();
            self->fHeaderBlockEnded = false;
        } else if (line.isEmpty())
            self->fHeaderBlockEnded = true;
        else if (!self->fHeaderBlockEnded)
            self->fHeaderLines += line;
        return size;
    });
}

size_t TWapiCurlTransfer::ReceiveContent(char* aBuffer, size_t aSize, size_t aCount, void* aTransfer)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    const size_t size = aSize * aCount;
    return self->Guarded(size_t(0), [&] {
        if (!self->fBodyDestinationChosen)
            self->ChooseBodyDestination();
        if (self->fBodyFile) {
            self->WriteBodyFile(aBuffer, qint64(size));
            self->fBodyFileSize += qint64(size);
        } else {
            const Ref<YVellData>& content = self->fContent;
            if (qint64(size) > qint64(content->MaxSize()) - content->Size())
                throw EVellError(QStringLiteral("The response body exceeds %d bytes"), {content->MaxSize()});
            // Writing at the end of the buffer's own stream grows it in place where the system can,
            // instead of moving the whole body whenever it outgrows its allocation.
            self->fContentStream->write(aBuffer, qint64(size));
        }
        return size;
    });
}

// A write that stops short (the disk filled up meanwhile) leaves QFile without the reason; writing
// the rest again gives it.
void TWapiCurlTransfer::WriteBodyFile(const char* aBuffer, qint64 aSize)
{
    for (qint64 written = 0; written < aSize;) {
        const qint64 step = fBodyFile->write(aBuffer + written, aSize - written);
        if (step <= 0)
            throw EBodyFileError(EFileError::CannotWrite(*fBodyFile).Message());
        written += step;
    }
}

void TWapiCurlTransfer::KeepBodyFile()
{
    fBodyFileKept = true;
}

void TWapiCurlTransfer::ChooseBodyDestination()
{
    fBodyDestinationChosen = true;
    long code = 0;
    curl_easy_getinfo(fHandle, CURLINFO_RESPONSE_CODE, &code);
    if (!fBodyFilePath.isEmpty() && code >= 200 && code <= 299)
        CreateBodyFile();
}

void TWapiCurlTransfer::CreateBodyFile()
{
    auto file = std::make_unique<QFile>(fBodyFilePath);
    // A new file only: whatever is at the path is not the transfer's to overwrite or remove.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw EBodyFileError(EFileError::CannotCreate(*file).Message());
    fBodyFile = std::move(file);
}

void TWapiCurlTransfer::RemoveBodyFile()
{
    if (fBodyFile && !fBodyFileKept) {
        fBodyFile->close();
        fBodyFile->remove();
    }
    fBodyFile.reset();
}

// libcurl calls this at least once a second, also while no byte moves, so a cancel is seen even
// when the peer stalls.
int TWapiCurlTransfer::Progress(
    void* aTransfer, curl_off_t aDownloadTotal, curl_off_t aDownloaded, curl_off_t, curl_off_t anUploaded)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    return self->Guarded(1, [&] {
        self->ReportProgress(aDownloadTotal, aDownloaded, anUploaded);
        return 0;
    });
}

// The request's direction begins at once, with the body's size as its total; the response's when
// its body is announced or its first byte arrives.
void TWapiCurlTransfer::ReportProgress(qint64 aDownloadTotal, qint64 aDownloaded, qint64 anUploaded)
{
    bool begun = false;
    if (!fSendingBegun) {
        fSendingBegun = true;
        begun = true;
        fCall.Report(dfSending, fSendingTotalSize, 0);
    }
    if (!fReceivingBegun && fReceivesContent && (aDownloadTotal > 0 || aDownloaded > 0)) {
        fReceivingBegun = true;
        begun = true;
        fReceivingTotalSize = aDownloadTotal;
        fCall.Report(dfReceiving, fReceivingTotalSize, 0);
    }
    const qint64 done = fReceivingBegun ? aDownloaded : anUploaded;
    if (begun && done == 0)
        return;
    if (fReceivingBegun)
        fCall.Report(dfReceiving, fReceivingTotalSize, done);
    else
        fCall.Report(dfSending, fSendingTotalSize, done);
}

int TWapiCurlTransfer::Trace(CURL*, curl_infotype aType, char* aData, size_t aSize, void* aTransfer)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    return self->Guarded(0, [&] {
        switch (aType) {
        case CURLINFO_TEXT:
            self->fCall.LogStatusMessage(QString::fromUtf8(aData, qsizetype(aSize)));
            break;
        case CURLINFO_HEADER_OUT:
        case CURLINFO_DATA_OUT:
            self->fCall.Record(dfSending, aData, int(aSize));
            break;
        case CURLINFO_HEADER_IN:
        case CURLINFO_DATA_IN:
            self->fCall.Record(dfReceiving, aData, int(aSize));
            break;
        default: // TLS records: the trace shows the bytes before encryption and after decryption
            break;
        }
        return 0;
    });
}

// Called for every new TLS connection after libcurl has set it up: adds the extra CA to the trust
// store, which keeps the system's certificates, and hooks the verification to log the certificate.
CURLcode TWapiCurlTransfer::PrepareSslContext(CURL*, void* aContext, void* aTransfer)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    return self->Guarded(CURLE_ABORTED_BY_CALLBACK, [&] {
        auto* context = static_cast<SSL_CTX*>(aContext);
        const QString& caFile = self->fSettings.ExtraCaFile;
        if (!caFile.isEmpty() && QFileInfo::exists(caFile)
            && !X509_STORE_load_file(SSL_CTX_get_cert_store(context), QFile::encodeName(caFile).constData()))
            throw ECurlSslError(QStringLiteral("Cannot read the CA certificates of \"%s\""), {caFile});
        SSL_CTX_set_ex_data(context, TransferIndex(), self);
        SSL_CTX_set_verify(context, SSL_CTX_get_verify_mode(context), &VerifyPeer);
        return CURLE_OK;
    });
}

// Leaves the decision to the TLS library's own verification of the chain.
int TWapiCurlTransfer::VerifyPeer(int aPreverified, X509_STORE_CTX* aStore)
{
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(aStore, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* self
        = ssl ? static_cast<TWapiCurlTransfer*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), TransferIndex())) : nullptr;
    if (self && X509_STORE_CTX_get_error_depth(aStore) == 0)
        self->Guarded(0, [&] {
            self->LogPeerCertificate(X509_STORE_CTX_get_current_cert(aStore));
            return 0;
        });
    return aPreverified;
}

void TWapiCurlTransfer::LogPeerCertificate(X509* aCertificate)
{
    fCall.Log(llInfo, false, QStringLiteral("SSL: VerifyPeer: Certificate: Subject=\"%s\", Issuer=\"%s\", Serial=%s"),
        {OneLineName(X509_get_subject_name(aCertificate)), OneLineName(X509_get_issuer_name(aCertificate)),
            SerialNumber(aCertificate)});
}

int TWapiCurlTransfer::SocketOpened(void* aTransfer, curl_socket_t, curlsocktype aPurpose)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    return self->Guarded(int(CURL_SOCKOPT_ERROR), [&] {
        if (aPurpose == CURLSOCKTYPE_IPCXN)
            self->fCall.Log(llProgress, false, QStringLiteral("HTTP: Connect"), {});
        return int(CURL_SOCKOPT_OK);
    });
}

int TWapiCurlTransfer::CloseSocket(void* aTransfer, curl_socket_t aSocket)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    self->Guarded(0, [&] {
        self->fCall.Log(llProgress, false, QStringLiteral("HTTP: Disconnect"), {});
        return 0;
    });
    return close(aSocket);
}
