#pragma once

#include "Wapi.h"
#include "WapiCallExceptions.h"
#include "YProxyAuthorization.h"
#include "YVellData.h"
#include "YWapiAuthorization.h"
#include "YWapiHeaders.h"

#include <QString>
#include <curl/curl.h>

// One libcurl easy handle with the options every request of a call shares, so that a connection is
// reused between the first request and its redirects. libcurl follows no redirect itself, reads no
// proxy from the environment and speaks HTTP/1.1 and HTTPS only, TLS 1.2 or newer, verified.
class TWapiCurlHandle
{
public:
    explicit TWapiCurlHandle(const TWapiTimeouts& aTimeouts);
    ~TWapiCurlHandle();
    TWapiCurlHandle(const TWapiCurlHandle&) = delete;
    TWapiCurlHandle& operator=(const TWapiCurlHandle&) = delete;

    // A failing option would quietly change what the transfer does, verification among it.
    template <class TValue> void SetOption(CURLoption anOption, TValue aValue)
    {
        const CURLcode result = curl_easy_setopt(fHandle, anOption, aValue);
        if (result != CURLE_OK)
            throw ECurlError(QStringLiteral("Setting option %d failed: %s"),
                {int(anOption), QString::fromUtf8(curl_easy_strerror(result))});
    }

    // Every request goes through the HTTP proxy at aHost:aPort, HTTPS through a CONNECT tunnel. With
    // anAuthorization, Basic credentials go with the first request already, the CONNECT included.
    void UseProxy(const QString& aHost, int aPort, const Ref<YProxyAuthorization>& anAuthorization);
    void UseNoProxy();

    // The next request. aBody nil: it has none; libcurl sends straight from its buffer, which the
    // caller keeps alive. aServerAuthorization nil: no server credentials.
    void SetRequest(TWapiMethod aMethod, const QString& anUrl, const Ref<YVellImmutableData>& aBody,
        const Ref<YWapiHeaders>& aHeaders, const Ref<YWapiAuthorization>& aServerAuthorization);
    CURLcode Perform();

    // The status of the last answer, 0 before one.
    int ResponseCode() const;
    // The proxy's status to CONNECT; 0 without a tunnel.
    int ConnectCode() const;
    // Where the last answer's Location points, made absolute; empty without one.
    QString RedirectUrl() const;
    // The exception of a failed Perform, with libcurl's description of what failed.
    [[noreturn]] void RaiseError(CURLcode aResult) const;

private:
    void SetRequestHeaders(const Ref<YWapiHeaders>& aHeaders, bool aServerAuthorized);

    CURL* fHandle = nullptr;
    curl_slist* fHeaderList = nullptr;
    bool fProxyAuthorized = false;
    char fErrorBuffer[CURL_ERROR_SIZE] = {};
};
