#pragma once

#include "TVellObject.h"
#include "YVellData.h"
#include "YWapiCall.h"

#include <QString>

class EException;
class QUrl;
class TWapiCurlHandle;
class TWapiCurlTransfer;
struct TWapiCurlResponse;
struct TWapiTransferEvents;

// Executes one request as one HTTP/1.1 exchange over libcurl, following redirects itself, and ends
// in one outcome whatever happens. TLS 1.2 or newer only; the server certificate and host name are
// always verified, against the system's trust store and the request's extra CA file. Traffic is traced to the
// "Wapi" log when its level is above llInfo.
class TWapiWebCall : public TVellObject, public virtual YWapiCall
{
    VELL_CLASS(TWapiWebCall)

public:
    // At most this many redirects are followed in one call.
    static constexpr int kRedirectMax = 10;

    static Ref<YWapiCall> Create(const Ref<YWapiRequest>& aRequest);

    Ref<YWapiOutcome> Execute(const TWapiCallProgress& anOnProgress) override;
    QString Id() const override;

    // Whether a completed exchange lost body bytes: it announced a Content-Length that differs
    // from aReceivedSize, for a method other than HEAD, with status 200 to 203, an identity
    // content encoding, and neither chunked transfer nor a multipart byte-range body.
    static bool HasContentLengthMismatch(
        TWapiMethod aMethod, int aStatusCode, const Ref<YWapiHeaders>& aHeaders, qint64 aReceivedSize);
    // Traffic text with the values of Authorization and Proxy-Authorization header lines and of
    // JSON "Password" members replaced by as many asterisks as they have characters.
    static QString MaskCredentials(const QString& aTraffic);

protected:
    explicit TWapiWebCall(const Ref<YWapiRequest>& aRequest);

    QString InfoDetails() const override;

private:
    Ref<YWapiOutcome> Exchange(const Ref<YVellStringList>& aTechDetails);
    // What the transfer reports goes to this call's progress callback and log.
    TWapiTransferEvents TransferEvents();
    void ChooseProxy(TWapiCurlHandle& aHandle, const QUrl& anUrl);
    // Only a successful outcome keeps the transfer's body file.
    Ref<YWapiOutcome> OutcomeOfResponse(const TWapiCurlResponse& aResponse, TWapiMethod aMethod,
        TWapiCurlTransfer& aTransfer, const Ref<YVellStringList>& aTechDetails) const;
    // Logs the exception being handled and turns it into an outcome.
    Ref<YWapiOutcome> OutcomeOfException(const Ref<YVellStringList>& aTechDetails);
    Ref<YWapiOutcome> OutcomeOfException(const EException* anException, const QString& aClassName,
        const QString& aMessage, const Ref<YVellStringList>& aTechDetails);
    // Calls OnProgress; a cancel raises ECallCanceled.
    void Report(TWapiDataFlow aDataFlow, qint64 aTotal, qint64 aDone);
    // libcurl's and the TLS library's own texts.
    void LogStatusMessage(const QString& aText);

    // Log entries of the call: a pending traffic block is written first.
    QString Sender() const;
    void Log(TVellLogLevel aLevel, bool aSeparated, const QString& aFormat, YVellLog::Arguments anArguments);
    // Bytes on the wire, collected into blocks by direction.
    void Record(TWapiDataFlow aDataFlow, const char* aBytes, int aSize);
    void WritePendingBlock();

    const QString fId;
    const Ref<YWapiRequest> fRequest;
    Ref<YVellData> fLoggedData;
    TWapiDataFlow fLoggedDataFlow = dfSending;
    TWapiCallProgress fOnProgress;
};
