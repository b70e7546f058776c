/*
 * Drives one libcurl easy handle through the requests of a call. The constructor sets the lasting
 * options, UseProxy or UseNoProxy the route, SetRequest what belongs to one request, and Perform
 * sends it; the status readers and RaiseError then describe that transfer. The route is set before
 * SetRequest, because fProxyAuthorized decides which header lines are left out. libcurl copies
 * string options, but not the body, the header list or the error buffer, which must stay alive
 * during the transfer.
 */
#include "TWapiCurlHandle.h"

#include "TVellString.h"
#include "WapiCurlError.h"
#include "WapiPlatform.h"

#include <QStringList>

namespace {

// Header lines that libcurl writes itself; a request header of the same name is left out, so
// libcurl's line wins.
const QStringList kCurlOwnHeaders = {QStringLiteral("Host"), QStringLiteral("Content-Length")};
// Lines that libcurl would add of its own accord; they go out only as the request's headers.
const QStringList kCurlDefaultHeaders
    = {QStringLiteral("Accept"), QStringLiteral("Content-Type"), QStringLiteral("Expect")};

// HTTP header names ignore case, so "content-length" must match as well.
bool ContainsName(const QStringList& aNames, const QString& aName)
{
    return aNames.contains(aName, Qt::CaseInsensitive);
}

// Large reads keep the number of write calls, and of progress reports, small for large bodies.
constexpr long kReceiveBufferSize = 256 * 1024;

} // namespace

TWapiCurlHandle::TWapiCurlHandle(const TWapiTimeouts& aTimeouts)
    : fHandle(curl_easy_init())
{
    if (!fHandle)
        throw ECurlError(QStringLiteral("curl_easy_init failed"));
    // A constructor that throws runs no destructor, so the handle has to be freed here.
    try {
        SetOption(CURLOPT_ERRORBUFFER, fErrorBuffer);
        // Keeps libcurl from using signals for its time-outs, which would disturb a program with
        // several threads.
        SetOption(CURLOPT_NOSIGNAL, 1L);
        SetOption(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
        SetOption(CURLOPT_PROTOCOLS_STR, "http,https");
        SetOption(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        SetOption(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_DEFAULT));
        SetOption(CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate names the host being called; VERIFYPEER alone checks only
        // the chain.
        SetOption(CURLOPT_SSL_VERIFYHOST, 2L);
        SetOption(CURLOPT_SSL_OPTIONS, PlatformSslOptions());
        SetOption(CURLOPT_CONNECTTIMEOUT_MS, long(aTimeouts.ConnectMs));
        // Works together with the next option: a transfer that stays below this many bytes per
        // second for LowSpeedSeconds is aborted.
        SetOption(CURLOPT_LOW_SPEED_LIMIT, long(aTimeouts.LowSpeedBytes));
        SetOption(CURLOPT_LOW_SPEED_TIME, long(aTimeouts.LowSpeedSeconds));
    } catch (...) {
        curl_easy_cleanup(fHandle);
        throw;
    }
}

TWapiCurlHandle::~TWapiCurlHandle()
{
    curl_easy_cleanup(fHandle);
    curl_slist_free_all(fHeaderList);
}

void TWapiCurlHandle::UseProxy(const QString& aHost, int aPort, const Ref<YProxyAuthorization>& anAuthorization)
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

void TWapiCurlHandle::UseNoProxy()
{
    // The empty proxy keeps libcurl from taking one from the environment.
    SetOption(CURLOPT_PROXY, "");
    fProxyAuthorized = false;
}

void TWapiCurlHandle::SetRequest(TWapiMethod aMethod, const QString& anUrl, const Ref<YVellImmutableData>& aBody,
    const Ref<YWapiHeaders>& aHeaders, const Ref<YWapiAuthorization>& aServerAuthorization)
{
    // libcurl may fail without writing a message; a text left from the previous request would then
    // be reported.
    fErrorBuffer[0] = '\0';
    SetOption(CURLOPT_URL, anUrl.toUtf8().constData());
    // The handle keeps its options between requests, so a method name set for the previous one
    // would otherwise go out again.
    SetOption(CURLOPT_CUSTOMREQUEST, nullptr);
    if (aMethod == wmHead)
        SetOption(CURLOPT_NOBODY, 1L);
    else if (aBody) {
        // An empty body is still a body: a null pointer here would make libcurl ask its read
        // callback for data. The explicit size also lets the body contain zero bytes.
        SetOption(CURLOPT_POSTFIELDS, aBody->Size() > 0 ? aBody->Buffer() : "");
        SetOption(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(aBody->Size()));
    } else
        SetOption(CURLOPT_HTTPGET, 1L);
    // Changes only the method name sent; the form of the transfer stays as chosen above.
    if (aMethod != wmGet && aMethod != wmHead && aMethod != wmPost)
        SetOption(CURLOPT_CUSTOMREQUEST, WapiMethodName(aMethod).toLatin1().constData());

    if (aServerAuthorization) {
        SetOption(CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        SetOption(CURLOPT_USERNAME, aServerAuthorization->UserName().toUtf8().constData());
        SetOption(CURLOPT_PASSWORD, aServerAuthorization->Password().toUtf8().constData());
    } else {
        // Clears the credentials of an earlier request on this handle, so that they do not go to
        // the next address.
        SetOption(CURLOPT_USERNAME, nullptr);
        SetOption(CURLOPT_PASSWORD, nullptr);
    }
    SetRequestHeaders(aHeaders, bool(aServerAuthorization));
}

CURLcode TWapiCurlHandle::Perform()
{
    return curl_easy_perform(fHandle);
}

// Every request header in its order, except those that libcurl writes itself, whose lines win.
// libcurl's default lines that the request does not hold are switched off ("Name:").
void TWapiCurlHandle::SetRequestHeaders(const Ref<YWapiHeaders>& aHeaders, bool aServerAuthorized)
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
        // Names are noted even for lines left out. A request with "Host" and "Accept" yields its
        // Accept line, then "Content-Type:" and "Expect:" to switch those defaults off.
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
        // A failed append leaves the list built so far untouched, so it must be freed here.
        if (!longer) {
            curl_slist_free_all(list);
            throw std::bad_alloc();
        }
        list = longer;
    }
    SetOption(CURLOPT_HTTPHEADER, list);
    // The old list goes only after the handle points to the new one; fHeaderList then owns the new
    // list until the next request or the destructor.
    curl_slist_free_all(std::exchange(fHeaderList, list));
}

int TWapiCurlHandle::ResponseCode() const
{
    long code = 0;
    curl_easy_getinfo(fHandle, CURLINFO_RESPONSE_CODE, &code);
    return int(code);
}

int TWapiCurlHandle::ConnectCode() const
{
    long code = 0;
    curl_easy_getinfo(fHandle, CURLINFO_HTTP_CONNECTCODE, &code);
    return int(code);
}

QString TWapiCurlHandle::RedirectUrl() const
{
    char* url = nullptr;
    curl_easy_getinfo(fHandle, CURLINFO_REDIRECT_URL, &url);
    // The handle owns the returned text, so it is copied; a null pointer gives an empty string.
    return QString::fromUtf8(url);
}

void TWapiCurlHandle::RaiseError(CURLcode aResult) const
{
    long errorNumber = 0;
    curl_easy_getinfo(fHandle, CURLINFO_OS_ERRNO, &errorNumber);
    // The buffer holds the details of this failure; when it is empty, libcurl's general text for
    // the code stands in.
    RaiseCurlError(aResult, QString::fromUtf8(fErrorBuffer[0] ? fErrorBuffer : curl_easy_strerror(aResult)).trimmed(),
        int(errorNumber));
}
