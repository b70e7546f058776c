/*
 * Wraps a TQuonEvaluator and notes, beside the result it gives, how a transfer ended. The web call
 * layer calls the Process method that fits the outcome; it forwards the call and passes the result
 * through Judged, which stores the verdict. Success also records the sizes from the headers, and
 * an HTTP error the wait asked for. The getters read these fields afterwards. Nothing resets the
 * sizes, so an object used for a second try can still carry those of the first.
 */
#include "TQuonTransferEvaluator.h"

#include "TQuonEvaluator.h"
#include "TWapiResponseHead.h"
#include "VellText.h"
#include "YWapiResponse.h"

#include <algorithm>

Ref<TQuonTransferEvaluator> TQuonTransferEvaluator::Create(TQuonBrumo aBrumo)
{
    return Adopt(new TQuonTransferEvaluator(aBrumo));
}

TQuonTransferEvaluator::TQuonTransferEvaluator(TQuonBrumo aBrumo)
    : fEvaluator(TQuonEvaluator::Create(rkBinaryData, aBrumo))
{ }

TQuonTransferVerdict TQuonTransferEvaluator::Verdict() const
{
    return fVerdict;
}

qint64 TQuonTransferEvaluator::AnnouncedSize() const
{
    return fAnnouncedSize;
}

qint64 TQuonTransferEvaluator::RangeTotal() const
{
    return fRangeTotal;
}

int TQuonTransferEvaluator::RetryAfterMs() const
{
    return fRetryAfterMs;
}

// Numbers are taken as seconds, anything else as an HTTP date. "120" gives 120000, "1000" is cut
// to 300000, "-5" gives -1, and a date already past gives 0, which means no wait rather than no
// value.
int TQuonTransferEvaluator::ReadRetryAfterMs(const QString& aValue, const QDateTime& aNow)
{
    const QString value = Trim(aValue);
    bool isNumber = false;
    const qint64 seconds = value.toLongLong(&isNumber);
    qint64 milliseconds = -1;
    if (isNumber)
        milliseconds = seconds >= 0 ? std::min(seconds, qint64(kRetryAfterMaxMs)) * 1000 : -1;
    else if (const qint64 date = ReadHttpDate(value); date >= 0)
        milliseconds = std::max(qint64(0), date * 1000 - aNow.toMSecsSinceEpoch());
    return milliseconds < 0 ? -1 : int(std::min(milliseconds, qint64(kRetryAfterMaxMs)));
}

// Sorts statuses by what can help: fresh links, a different range, or simply another try. 408, 429
// and the 5xx range count as passing trouble, so 503 gives tvBroken while 400 gives tvFailed. A
// 206 gets here only as an error, when the part sent did not continue the file.
TQuonTransferVerdict TQuonTransferEvaluator::VerdictOfStatus(int aStatusCode)
{
    switch (aStatusCode) {
    case 401:
    case 403:
    case 404:
    case 410:
        return tvLinkRefused;
    case 416:
        return tvRangeNotSatisfiable;
    case 206:
        return tvRangeMismatch;
    case 408:
    case 429:
        return tvBroken;
    default:
        return aStatusCode >= 500 && aStatusCode <= 599 ? tvBroken : tvFailed;
    }
}

// The wrapped evaluator's call is an argument of this one, so it has finished before the verdict
// is stored. If it raises, the verdict keeps its earlier value, tvFailed on a new object.
Ref<YVellObject> TQuonTransferEvaluator::Judged(TQuonTransferVerdict aVerdict, const Ref<YVellObject>& aResult)
{
    fVerdict = aVerdict;
    return aResult;
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessSuccessHttpResponse(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    const Ref<YWapiHeaders> headers = aResponse->Headers();
    if (const std::optional<TWapiContentRange> range
        = TWapiResponseHead::ReadContentRange(headers->Items(QStringLiteral("Content-Range"))))
        fRangeTotal = range->Total;
    bool announced = false;
    const qint64 length = headers->Items(QStringLiteral("Content-Length")).toLongLong(&announced);
    const bool chunked
        = headers->Items(QStringLiteral("Transfer-Encoding")).contains(QStringLiteral("chunked"), Qt::CaseInsensitive);
    // The range total comes first because the Content-Length of a 206 covers only the part sent:
    // "bytes 500-999/1000" with length 500 announces 1000. Without a total, a 206 therefore
    // announces nothing. A chunked answer's length is ignored too, since the chunks then define
    // where the body ends.
    if (fRangeTotal >= 0)
        fAnnouncedSize = fRangeTotal;
    else if (aResponse->Status()->Code() != 206 && announced && length >= 0 && !chunked)
        fAnnouncedSize = length;
    return Judged(tvComplete, fEvaluator->ProcessSuccessHttpResponse(aResponse, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessCallCanceled(
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Judged(tvCanceled, fEvaluator->ProcessCallCanceled(aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessHttpAuthorizationError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Judged(tvLinkRefused, fEvaluator->ProcessHttpAuthorizationError(aResponse, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessProxyAuthorizationError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // The refusal comes from the proxy and says nothing about the link, so it must not lead to
    // asking for fresh links.
    return Judged(tvFailed, fEvaluator->ProcessProxyAuthorizationError(aResponse, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessHttpError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // The header is read whatever the status, so a wait can stand beside tvFailed; the verdict,
    // not the wait, tells whether another try makes sense.
    fRetryAfterMs = ReadRetryAfterMs(aResponse->Headers()->Items(QStringLiteral("Retry-After")), QDateTime::currentDateTimeUtc());
    return Judged(
        VerdictOfStatus(aResponse->Status()->Code()), fEvaluator->ProcessHttpError(aResponse, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessContentLengthMismatch(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // A body cut short counts as broken, not failed, so that the bytes already received can be
    // continued.
    return Judged(tvBroken, fEvaluator->ProcessContentLengthMismatch(aResponse, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessRedirectLimitExceededError(
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Judged(tvFailed, fEvaluator->ProcessRedirectLimitExceededError(aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessSslError(const QString& anExceptionName, const QString& anErrorMessage,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // TLS errors are final, unlike the socket errors and time-outs below, which count as broken
    // and may be tried again.
    return Judged(tvFailed, fEvaluator->ProcessSslError(anExceptionName, anErrorMessage, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessSocketError(int anErrorNumber, const QString& anErrorMessage,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Judged(tvBroken, fEvaluator->ProcessSocketError(anErrorNumber, anErrorMessage, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessTimeoutError(
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Judged(tvBroken, fEvaluator->ProcessTimeoutError(aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessLoadLibraryError(
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Judged(tvFailed, fEvaluator->ProcessLoadLibraryError(aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessGeneralError(const QString& anExceptionName,
    const QString& anErrorMessage, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Judged(tvFailed, fEvaluator->ProcessGeneralError(anExceptionName, anErrorMessage, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::PostProcess(const Ref<YVellObject>& aProcessingResult,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // Does not go through Judged, so the verdict of the Process method before it stays as it is.
    return fEvaluator->PostProcess(aProcessingResult, aRequest, aTechDetails);
}
