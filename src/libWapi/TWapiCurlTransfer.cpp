/*
 * Runs one HTTP exchange at a time on a libcurl handle and turns what arrives into a response
 * value. The constructor registers static callbacks with this object as their data; while the
 * handle performs, they collect head lines, feed the body sink and report to the events. The
 * sink's destination is chosen from the head lines when the sink is first needed, at the latest
 * after the transfer for an empty body. The callbacks work inside Guarded, which parks an
 * exception in fPendingException until libcurl has returned and Perform can raise it again.
 */
#include "TWapiCurlTransfer.h"

#include "TWapiResponseHead.h"
#include "Vell.h"
#include "WapiPlatform.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <openssl/bn.h>
#include <openssl/x509.h>

namespace {

// The slot of an SSL context that leads its verify callback back to the transfer.
int TransferIndex()
{
    // The static registers the slot once per process. A new index on each call would make
    // VerifyPeer look in another slot than the one PrepareSslContext filled.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// Text and numbers allocated by OpenSSL must go back through its own functions, not through
// delete.
struct TOpenSslFree {
    void operator()(char* aText) const { OPENSSL_free(aText); }
    void operator()(BIGNUM* aNumber) const { BN_free(aNumber); }
};

QString OneLineName(const X509_NAME* aName)
{
    // With a null buffer OpenSSL allocates the text itself, so the caller owns it; null means
    // failure and gives an empty string.
    const std::unique_ptr<char, TOpenSslFree> text(X509_NAME_oneline(aName, nullptr, 0));
    return text ? QString::fromUtf8(text.get()) : QString();
}

QString SerialNumber(const X509* aCertificate)
{
    // The serial number still belongs to the certificate, while the BIGNUM made from it is a new
    // object to be freed here.
    const std::unique_ptr<BIGNUM, TOpenSslFree> number(
        ASN1_INTEGER_to_BN(X509_get0_serialNumber(aCertificate), nullptr));
    // The text is hexadecimal: a serial number of 255 reads "FF".
    const std::unique_ptr<char, TOpenSslFree> text(number ? BN_bn2hex(number.get()) : nullptr);
    return text ? QString::fromLatin1(text.get()) : QString();
}

} // namespace

TWapiCurlTransfer::TWapiCurlTransfer(const TWapiTransferEvents& anEvents, const TWapiCurlSettings& aSettings)
    : fEvents(anEvents)
    , fSettings(aSettings)
    , fHandle(aSettings.Timeouts)
{
    // libcurl takes plain function pointers, so the callbacks are static and find the object
    // through the data pointer. The object must therefore stay at its address, which is why it
    // cannot be copied.
    fHandle.SetOption(CURLOPT_SSL_CTX_FUNCTION, &PrepareSslContext);
    fHandle.SetOption(CURLOPT_SSL_CTX_DATA, this);
    // libcurl calls the progress function only while this option is 0.
    fHandle.SetOption(CURLOPT_NOPROGRESS, 0L);
    fHandle.SetOption(CURLOPT_XFERINFOFUNCTION, &Progress);
    fHandle.SetOption(CURLOPT_XFERINFODATA, this);
    fHandle.SetOption(CURLOPT_HEADERFUNCTION, &ReceiveHeader);
    fHandle.SetOption(CURLOPT_HEADERDATA, this);
    fHandle.SetOption(CURLOPT_WRITEFUNCTION, &ReceiveContent);
    fHandle.SetOption(CURLOPT_WRITEDATA, this);
    fHandle.SetOption(CURLOPT_SOCKOPTFUNCTION, &SocketOpened);
    fHandle.SetOption(CURLOPT_SOCKOPTDATA, this);
    fHandle.SetOption(CURLOPT_CLOSESOCKETFUNCTION, &CloseSocket);
    fHandle.SetOption(CURLOPT_CLOSESOCKETDATA, this);
    if (fSettings.Traced) {
        fHandle.SetOption(CURLOPT_DEBUGFUNCTION, &Trace);
        fHandle.SetOption(CURLOPT_DEBUGDATA, this);
        // Without the verbose option libcurl does not call the debug function at all.
        fHandle.SetOption(CURLOPT_VERBOSE, 1L);
    }
}

TWapiCurlResponse TWapiCurlTransfer::Perform(TWapiMethod aMethod, const QString& anUrl,
    const Ref<YVellImmutableData>& aBody, const Ref<YWapiHeaders>& aHeaders,
    const Ref<YWapiAuthorization>& aServerAuthorization, const QString& aBodyFilePath, bool aBodyFileResumable,
    qint64 aBodyFileSize)
{
    // An answer to HEAD may announce a length but brings no body, so its receiving direction must
    // not begin.
    fReceivesContent = aMethod != wmHead;
    fSendingTotalSize = aBody ? aBody->Size() : 0;
    const auto exchange = [&] {
        // A redirect's body never stays in the file of the request.
        fSink.reset();
        // Must come before SetRequest, because WithRange reads the offset and the validator from
        // the new sink.
        fSink.emplace(aBodyFilePath, aBodyFileResumable, aBodyFileSize);
        // From here on the state of the previous exchange is cleared, since this step may run
        // twice in one Perform; a second attempt reports its progress from the beginning again.
        fPendingException = nullptr;
        fReceivingTotalSize = 0;
        fSendingBegun = false;
        fReceivingBegun = false;
        fReceivingStart = 0;
        fHeadLines = {};
        fHandle.SetRequest(aMethod, anUrl, aBody, WithRange(aHeaders), aServerAuthorization);
        return fHandle.Perform();
    };
    CURLcode result = exchange();
    if (LostBeforeAnswer(result)) {
        fEvents.OnLog(llWarning, QStringLiteral("HTTP: Connection lost before the answer, trying again"), {});
        // Keeps libcurl from taking another connection out of its cache, which might be just as
        // dead as the first.
        fHandle.SetOption(CURLOPT_FRESH_CONNECT, 1L);
        result = exchange();
        // The option sticks to the handle and would keep later requests from reusing connections.
        fHandle.SetOption(CURLOPT_FRESH_CONNECT, 0L);
    }
    // Comes before any look at the result, which shows only that a callback aborted, not why. The
    // exchange empties the member, so the exception is not held any longer.
    if (fPendingException)
        std::rethrow_exception(std::exchange(fPendingException, nullptr));
    // ReceiveContent stops a refused body by returning 0, which libcurl reports as an error; the
    // sink has to be asked before that error is judged.
    if (fSink->Refused())
        return Response(fHandle.ResponseCode(), false);
    // A body stopped at its size ends as one cut short does.
    if (result == CURLE_OK || result == CURLE_PARTIAL_FILE || fSink->Oversized()) {
        // An empty body is an empty file.
        Sink().Finish();
        TWapiCurlResponse response = Response(fHandle.ResponseCode(), false);
        // An oversized body is not marked as cut here; Response takes that flag from the sink.
        response.Cut = result == CURLE_PARTIAL_FILE;
        return response;
    }
    // A proxy answer of 407 gives 4 and is returned as the response. With 200, or 0 for no answer
    // to CONNECT, the fault lies elsewhere and is raised.
    const int connectCode = fHandle.ConnectCode();
    if (connectCode != 0 && connectCode / 100 != 2)
        return Response(connectCode, true);
    // Has to raise, as no return value follows.
    fHandle.RaiseError(result);
}

bool TWapiCurlTransfer::LostBeforeAnswer(CURLcode aResult) const
{
    const bool lost = aResult == CURLE_GOT_NOTHING || aResult == CURLE_SEND_ERROR || aResult == CURLE_RECV_ERROR;
    const int connectCode = fHandle.ConnectCode();
    // A pending exception means that a callback ended the transfer, so trying again would override
    // it. A connect code of 200 only shows that the tunnel stood and still allows a retry; 407 is
    // an answer already.
    return lost && !fPendingException && fHandle.ResponseCode() == 0 && (connectCode == 0 || connectCode / 100 == 2);
}

Ref<YWapiHeaders> TWapiCurlTransfer::WithRange(const Ref<YWapiHeaders>& aHeaders) const
{
    // With nothing to continue, the caller's own headers go out unchanged.
    if (fSink->Offset() == 0)
        return aHeaders;
    // The range belongs to this request only, so it is set on a copy and not on the caller's
    // headers.
    const Ref<YWapiHeaders> headers = CopyOf<YWapiHeaders>(aHeaders);
    // An offset of 1000 gives "bytes=1000-", everything from the byte at position 1000 to the end.
    headers->SetItems(QStringLiteral("Range"), QStringLiteral("bytes=%1-").arg(fSink->Offset()));
    // When the content has changed since, the server answers with the whole body instead of a part
    // that would not fit the bytes already stored.
    headers->SetItems(QStringLiteral("If-Range"), fSink->Validator());
    return headers;
}

TWapiCurlResponse TWapiCurlTransfer::Response(int aStatusCode, bool aTunnelRefused) const
{
    // The last block counts: after a refused tunnel that is the proxy's head, so the text and
    // headers are the proxy's too.
    const TWapiResponseHead head = TWapiResponseHead::Read(fHeadLines.Lines());
    TWapiCurlResponse response;
    response.StatusCode = aStatusCode;
    response.TunnelRefused = aTunnelRefused;
    response.StatusText = head.StatusText;
    response.Headers = head.Headers;
    response.Content = fSink->Content();
    response.BodyFile = fSink->BodyFile();
    response.ReceivedSize = fSink->ReceivedSize();
    response.SpliceRefused = fSink->Refused();
    response.Oversized = fSink->Oversized();
    response.RedirectUrl = fHandle.RedirectUrl();
    return response;
}

void TWapiCurlTransfer::KeepBodyFile()
{
    // Needs an earlier Perform, which creates the sink.
    fSink->Keep();
}

TWapiBodySink& TWapiCurlTransfer::Sink()
{
    // Chosen once per exchange. Asking before the head is complete would decide on an interim or
    // unfinished head.
    if (!fSink->Chosen())
        fSink->Choose(TWapiResponseHead::Read(fHeadLines.Lines()));
    return *fSink;
}

template <class TResult, class TStep> TResult TWapiCurlTransfer::Guarded(TResult anAbort, TStep aStep) noexcept
{
    // Once an exception is kept, later steps are skipped, so the first cause survives whatever
    // libcurl still calls while it winds down.
    if (fPendingException)
        return anAbort;
    try {
        // The step's own result passes through, so a step can also abort without an exception.
        return aStep();
    } catch (...) {
        fPendingException = std::current_exception();
        return anAbort;
    }
}

size_t TWapiCurlTransfer::ReceiveHeader(char* aBuffer, size_t aSize, size_t aCount, void* aTransfer)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    const size_t size = aSize * aCount;
    // A return value other than the number of bytes makes libcurl end the transfer, so 0 serves as
    // the abort value.
    return self->Guarded(size_t(0), [&] {
        self->fHeadLines.Receive(QByteArray(aBuffer, qsizetype(size)));
        return size;
    });
}

size_t TWapiCurlTransfer::ReceiveContent(char* aBuffer, size_t aSize, size_t aCount, void* aTransfer)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    const size_t size = aSize * aCount;
    return self->Guarded(size_t(0), [&] {
        // The first content bytes fix the destination, as the head lines are complete by then.
        TWapiBodySink& sink = self->Sink();
        // Stops the transfer at once.
        if (sink.Refused() || sink.Oversized() || !sink.Write(aBuffer, qint64(size)))
            return size_t(0);
        return size;
    });
}

// libcurl calls this at least once a second, also while no byte moves, so a cancel is seen even
// when the peer stalls.
int TWapiCurlTransfer::Progress(
    void* aTransfer, curl_off_t aDownloadTotal, curl_off_t aDownloaded, curl_off_t, curl_off_t anUploaded)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    // Any value but 0 aborts the transfer, so an OnProgress that raises ends it.
    return self->Guarded(1, [&] {
        self->ReportProgress(aDownloadTotal, aDownloaded, anUploaded);
        return 0;
    });
}

// The request's direction begins at once, with the body's size as its total; the response's when
// its head is complete and its body is announced or its first byte arrives. A continued body file
// counts from its first byte, so that the position is the file's.
void TWapiCurlTransfer::ReportProgress(qint64 aDownloadTotal, qint64 aDownloaded, qint64 anUploaded)
{
    // Remembers that this call has already sent an opening report, so that an identical one does
    // not follow.
    bool begun = false;
    if (!fSendingBegun) {
        fSendingBegun = true;
        begun = true;
        fEvents.OnProgress(dfSending, fSendingTotalSize, 0);
    }
    // Waiting for the end of the head keeps Sink() from choosing by an incomplete one.
    if (!fReceivingBegun && fReceivesContent && fHeadLines.Ended() && (aDownloadTotal > 0 || aDownloaded > 0)) {
        fReceivingBegun = true;
        begun = true;
        fReceivingStart = Sink().FileStart();
        // A file continued at 1000 with 500 bytes to come has a total of 1500; an unknown length
        // stays 0 and does not become 1000.
        fReceivingTotalSize = aDownloadTotal > 0 ? fReceivingStart + aDownloadTotal : 0;
        fEvents.OnProgress(dfReceiving, fReceivingTotalSize, fReceivingStart);
    }
    // Once receiving has begun, only the download is reported, even if upload bytes still move.
    const qint64 moved = fReceivingBegun ? aDownloaded : anUploaded;
    if (begun && moved == 0)
        return;
    if (fReceivingBegun)
        fEvents.OnProgress(dfReceiving, fReceivingTotalSize, fReceivingStart + moved);
    else
        fEvents.OnProgress(dfSending, fSendingTotalSize, moved);
}

int TWapiCurlTransfer::Trace(CURL*, curl_infotype aType, char* aData, size_t aSize, void* aTransfer)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    // Returns 0 even after an exception; the next callback that can abort finds it pending and
    // ends the transfer.
    return self->Guarded(0, [&] {
        switch (aType) {
        case CURLINFO_TEXT:
            self->fEvents.OnStatusText(QString::fromUtf8(aData, qsizetype(aSize)));
            break;
        case CURLINFO_HEADER_OUT:
        case CURLINFO_DATA_OUT:
            self->fEvents.OnTraffic(dfSending, aData, int(aSize));
            break;
        case CURLINFO_HEADER_IN:
            self->fEvents.OnTraffic(dfReceiving, aData, int(aSize));
            break;
        case CURLINFO_DATA_IN:
            // A body file's bytes are no matter for the log, and may be large.
            if (self->Sink().InMemory())
                self->fEvents.OnTraffic(dfReceiving, aData, int(aSize));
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
        // A missing file is passed over, but one that exists and cannot be loaded fails the
        // connection with the exception.
        const QString& caFile = self->fSettings.ExtraCaFile;
        if (!caFile.isEmpty() && QFileInfo::exists(caFile)
            && !X509_STORE_load_file(SSL_CTX_get_cert_store(context), QFile::encodeName(caFile).constData()))
            throw ECurlSslError(QStringLiteral("Cannot read the CA certificates of \"%s\""), {caFile});
        // VerifyPeer receives no data pointer of its own and reads the transfer from this slot.
        SSL_CTX_set_ex_data(context, TransferIndex(), self);
        // Handing back the current mode keeps libcurl's choice whether to verify; only the
        // callback is replaced.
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
    // Depth 0 is the server's own certificate; its issuers, from depth 1 up, are not logged.
    if (self && X509_STORE_CTX_get_error_depth(aStore) == 0)
        self->Guarded(0, [&] {
            // An exception from the log leaves the verdict as it is and is only kept for Perform.
            self->LogPeerCertificate(X509_STORE_CTX_get_current_cert(aStore));
            return 0;
        });
    return aPreverified;
}

void TWapiCurlTransfer::LogPeerCertificate(X509* aCertificate)
{
    fEvents.OnLog(llInfo, QStringLiteral("SSL: VerifyPeer: Certificate: Subject=\"%s\", Issuer=\"%s\", Serial=%s"),
        {OneLineName(X509_get_subject_name(aCertificate)), OneLineName(X509_get_issuer_name(aCertificate)),
            SerialNumber(aCertificate)});
}

int TWapiCurlTransfer::SocketOpened(void* aTransfer, curl_socket_t, curlsocktype aPurpose)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    return self->Guarded(int(CURL_SOCKOPT_ERROR), [&] {
        // This purpose marks a socket opened to connect outwards; other sockets are not logged.
        if (aPurpose == CURLSOCKTYPE_IPCXN)
            self->fEvents.OnLog(llProgress, QStringLiteral("HTTP: Connect"), {});
        return int(CURL_SOCKOPT_OK);
    });
}

int TWapiCurlTransfer::CloseSocket(void* aTransfer, curl_socket_t aSocket)
{
    auto* self = static_cast<TWapiCurlTransfer*>(aTransfer);
    // The result is dropped on purpose: the socket must be closed even when logging raises or an
    // exception is already pending.
    self->Guarded(0, [&] {
        self->fEvents.OnLog(llProgress, QStringLiteral("HTTP: Disconnect"), {});
        return 0;
    });
    // The leading colons pick the free function instead of this member of the same name.
    return ::CloseSocket(aSocket);
}
