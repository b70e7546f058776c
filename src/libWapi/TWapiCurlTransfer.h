#pragma once

#include "TWapiBodySink.h"
#include "TWapiCurlHandle.h"
#include "TWapiHeadLines.h"
#include "TWapiTransferEvents.h"

#include <QString>
#include <exception>
#include <openssl/ssl.h>
#include <optional>

// What a transfer needs to know beyond its request.
struct TWapiCurlSettings {
    TWapiTimeouts Timeouts;
    // PEM certificates trusted besides the system's store; empty or missing: none.
    QString ExtraCaFile;
    // Whether the bytes on the wire and libcurl's own texts go to the call's trace.
    bool Traced = false;
};

// The response to one request as received.
struct TWapiCurlResponse {
    int StatusCode = 0;
    // The status line less its first two words.
    QString StatusText;
    Ref<YWapiHeaders> Headers;
    // The body in memory; empty when it went into BodyFile.
    Ref<YVellData> Content;
    // The file that holds the body, or nil.
    Ref<YWapiBodyFile> BodyFile;
    // Where the response's Location points, made absolute; empty without one.
    QString RedirectUrl;
    // The body bytes of this response, in memory or in the file; a resumed file holds more.
    qint64 ReceivedSize = 0;
    // The proxy's answer to CONNECT: it refused the tunnel, the server was never reached.
    bool TunnelRefused = false;
    // A partial response that does not continue the resumable body file; its body was not taken.
    bool SpliceRefused = false;
    // The body ended before the end its head announced (a length or the last chunk).
    bool Cut = false;
    // The answer would have made the body file other than its size (see TWapiBodySink::Oversized).
    bool Oversized = false;
};

// The requests of one call (the first and its redirects) on one libcurl handle. Progress, traffic,
// the server certificate and sockets are reported through the call's events; whatever a callback
// raises is kept, the transfer aborted, and the exception raised again once libcurl has returned,
// so that no exception crosses libcurl.
class TWapiCurlTransfer
{
public:
    TWapiCurlTransfer(const TWapiTransferEvents& anEvents, const TWapiCurlSettings& aSettings);
    TWapiCurlTransfer(const TWapiCurlTransfer&) = delete;
    TWapiCurlTransfer& operator=(const TWapiCurlTransfer&) = delete;

    TWapiCurlHandle& Handle() { return fHandle; }

    // Sends one request and receives its response, also one with an HTTP error status. aBody nil:
    // the request has none. aServerAuthorization nil: no server credentials. With aBodyFilePath, the
    // body of a response with status 200 to 299 goes into that file (see TWapiBodySink and
    // KeepBodyFile); other bodies stay in memory. A resumable file that can be continued is asked
    // for from its end with Range and If-Range. A body cut short is a response too; a proxy refusing
    // the tunnel gives the proxy's response. A connection lost before any byte of the answer arrived
    // is tried once more on a new connection. Anything else that ends the transfer raises: a
    // callback's exception, EBodyFileError, or ECurlError and its kinds.
    TWapiCurlResponse Perform(TWapiMethod aMethod, const QString& anUrl, const Ref<YVellImmutableData>& aBody,
        const Ref<YWapiHeaders>& aHeaders, const Ref<YWapiAuthorization>& aServerAuthorization,
        const QString& aBodyFilePath, bool aBodyFileResumable, qint64 aBodyFileSize = -1);
    // The body file of the last response stays; otherwise the next Perform and the destructor
    // remove it, so that no partial or unwanted file is left. A resumable file always stays.
    void KeepBodyFile();

private:
    static size_t ReceiveHeader(char* aBuffer, size_t aSize, size_t aCount, void* aTransfer);
    static size_t ReceiveContent(char* aBuffer, size_t aSize, size_t aCount, void* aTransfer);
    static int Progress(void* aTransfer, curl_off_t aDownloadTotal, curl_off_t aDownloaded, curl_off_t anUploadTotal,
        curl_off_t anUploaded);
    static int Trace(CURL* aHandle, curl_infotype aType, char* aData, size_t aSize, void* aTransfer);
    static CURLcode PrepareSslContext(CURL* aHandle, void* aContext, void* aTransfer);
    static int VerifyPeer(int aPreverified, X509_STORE_CTX* aStore);
    static int SocketOpened(void* aTransfer, curl_socket_t aSocket, curlsocktype aPurpose);
    static int CloseSocket(void* aTransfer, curl_socket_t aSocket);

    // Runs aStep; when it raises, keeps the exception (the first one only) and answers anAbort.
    template <class TResult, class TStep> TResult Guarded(TResult anAbort, TStep aStep) noexcept;

    // Whether aResult lost the connection before the answer's first byte: a reused or reset
    // connection that another one may well serve.
    bool LostBeforeAnswer(CURLcode aResult) const;

    void ReportProgress(qint64 aDownloadTotal, qint64 aDownloaded, qint64 anUploaded);
    void LogPeerCertificate(X509* aCertificate);
    // aHeaders, with those of a range request when the resumable body file is continued.
    Ref<YWapiHeaders> WithRange(const Ref<YWapiHeaders>& aHeaders) const;
    TWapiCurlResponse Response(int aStatusCode, bool aTunnelRefused) const;
    // The sink of the answer's body, its destination chosen once the body begins.
    TWapiBodySink& Sink();

    const TWapiTransferEvents fEvents;
    const TWapiCurlSettings fSettings;
    // Before the handle, whose cleanup still calls back.
    std::exception_ptr fPendingException;
    TWapiCurlHandle fHandle;

    // The request under way.
    bool fReceivesContent = false;
    qint64 fSendingTotalSize = 0;
    qint64 fReceivingTotalSize = 0;
    bool fSendingBegun = false;
    bool fReceivingBegun = false;
    // Where the answer's bytes begin in its body file.
    qint64 fReceivingStart = 0;
    TWapiHeadLines fHeadLines;
    std::optional<TWapiBodySink> fSink;
};
