#pragma once

#include "Wapi.h"
#include "YProxyAuthorization.h"
#include "YVellData.h"
#include "YWapiAuthorization.h"
#include "YWapiBodyFile.h"
#include "YWapiHeaders.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <curl/curl.h>
#include <exception>
#include <memory>
#include <openssl/ssl.h>

class QFile;
class TVellDataStream;
class TWapiWebCall;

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
    // The proxy's answer to CONNECT: it refused the tunnel, the server was never reached.
    bool TunnelRefused = false;
};

// One libcurl easy handle for the requests of one call (the first and its redirects), so that a
// connection is reused between them. libcurl follows no redirect itself, reads no proxy from the
// environment and speaks HTTP/1.1 and HTTPS only. Progress, traffic, the server certificate and
// sockets are reported to the call; whatever a callback raises is kept, the transfer aborted, and
// the exception raised again once libcurl has returned, so that no exception crosses libcurl.
class TWapiCurlTransfer
{
public:
    TWapiCurlTransfer(TWapiWebCall& aCall, const TWapiCurlSettings& aSettings);
    ~TWapiCurlTransfer();
    TWapiCurlTransfer(const TWapiCurlTransfer&) = delete;
    TWapiCurlTransfer& operator=(const TWapiCurlTransfer&) = delete;

    // Every request goes through the HTTP proxy at aHost:aPort, HTTPS through a CONNECT tunnel. With
    // anAuthorization, Basic credentials go with the first request already, the CONNECT included.
    void UseProxy(const QString& aHost, int aPort, const Ref<YProxyAuthorization>& anAuthorization);
    void UseNoProxy();

    // Sends one request and receives its response, also one with an HTTP error status. aBody nil:
    // the request has none. aServerAuthorization nil: no server credentials. With aBodyFilePath, the
    // body of a response with status 200 to 299 goes into a new file of that path (see
    // KeepBodyFile); other bodies stay in memory. A body cut short is a response too; a proxy
    // refusing the tunnel gives the proxy's response. Anything else that ends the transfer raises: a
    // callback's exception, EBodyFileError, or ECurlError and its kinds.
    TWapiCurlResponse Perform(TWapiMethod aMethod, const QString& anUrl, const Ref<YVellImmutableData>& aBody,
        const Ref<YWapiHeaders>& aHeaders, const Ref<YWapiAuthorization>& aServerAuthorization,
        const QString& aBodyFilePath);
    // The body file of the last response stays; otherwise the next Perform and the destructor
    // remove it, so that no partial or unwanted file is left.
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

    template <class TValue> void SetOption(CURLoption anOption, TValue aValue);
    // Runs aStep; when it raises, keeps the exception (the first one only) and answers anAbort.
    template <class TResult, class TStep> TResult Guarded(TResult anAbort, TStep aStep) noexcept;

    void SetRequestHeaders(const Ref<YWapiHeaders>& aHeaders, bool aServerAuthorized);
    void ReportProgress(qint64 aDownloadTotal, qint64 aDownloaded, qint64 anUploaded);
    void LogPeerCertificate(X509* aCertificate);
    TWapiCurlResponse Response(int aStatusCode, bool aTunnelRefused) const;
    [[noreturn]] void RaiseError(CURLcode aResult) const;
    // Where the next body bytes go: the body file once a successful response's body begins.
    void ChooseBodyDestination();
    void CreateBodyFile();
    void WriteBodyFile(const char* aBuffer, qint64 aSize);
    void RemoveBodyFile();

    TWapiWebCall& fCall;
    const TWapiCurlSettings fSettings;
    CURL* fHandle = nullptr;
    curl_slist* fHeaderList = nullptr;
    bool fProxyAuthorized = false;
    char fErrorBuffer[CURL_ERROR_SIZE] = {};
    std::exception_ptr fPendingException;

    // The request under way.
    bool fReceivesContent = false;
    qint64 fSendingTotalSize = 0;
    qint64 fReceivingTotalSize = 0;
    bool fSendingBegun = false;
    bool fReceivingBegun = false;
    // The last header block, the response's unless a tunnel was refused; trailers do not count.
    QByteArray fStatusLine;
    QList<QByteArray> fHeaderLines;
    bool fHeaderBlockEnded = false;
    Ref<YVellData> fContent;
    // The content's own stream, at its end.
    TVellDataStream* fContentStream = nullptr;
    QString fBodyFilePath;
    // Created by this transfer; open while the body arrives.
    std::unique_ptr<QFile> fBodyFile;
    bool fBodyDestinationChosen = false;
    bool fBodyFileKept = false;
    qint64 fBodyFileSize = 0;
};
