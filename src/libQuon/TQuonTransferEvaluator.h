#pragma once

#include "Quon.h"
#include "TVellObject.h"
#include "YWapiEvaluator.h"

#include <QDateTime>

// How one try of a file's transfer ended, as far as a download goes on after it.
enum TQuonTransferVerdict {
    // The file is complete.
    tvComplete,
    // The transfer broke (connection lost or reset, time-out, a body cut short, an error of the
    // server): try again from the bytes received.
    tvBroken,
    // The link was refused (401, 403, 404, 410): only fresh links can go on.
    tvLinkRefused,
    // 416: the range asked for lies past the file's end.
    tvRangeNotSatisfiable,
    // A 206 that did not continue the file: the file was begun again.
    tvRangeMismatch,
    // An error that trying again does not cure.
    tvFailed,
    tvCanceled
};

// Evaluates a file's transfer as the download service client does (TQuonEvaluator, rkBinaryData)
// and tells in Verdict how the try ended.
class TQuonTransferEvaluator : public TVellObject, public virtual YWapiEvaluator
{
    VELL_CLASS(TQuonTransferEvaluator)

public:
    static Ref<TQuonTransferEvaluator> Create(TQuonBrumo aBrumo);

    // Valid once the outcome was evaluated.
    TQuonTransferVerdict Verdict() const;
    // What a successful answer told of the whole file's size: its Content-Range total, else the
    // Content-Length of a whole answer that is not chunked; -1 when it told nothing.
    qint64 AnnouncedSize() const;
    // The Content-Range total of a partial answer; -1 without one.
    qint64 RangeTotal() const;
    // How long an error answer asked to wait with Retry-After, at most kRetryAfterMaxMs; -1 when it
    // did not.
    int RetryAfterMs() const;

    static constexpr int kRetryAfterMaxMs = 5 * 60 * 1000;
    // A Retry-After value, seconds or an HTTP date, as milliseconds after aNow; -1 when unreadable.
    static int ReadRetryAfterMs(const QString& aValue, const QDateTime& aNow);

    Ref<YVellObject> ProcessSuccessHttpResponse(const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessCallCanceled(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessHttpAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessProxyAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessHttpError(const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessContentLengthMismatch(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessRedirectLimitExceededError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessSslError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessSocketError(int anErrorNumber, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessTimeoutError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessLoadLibraryError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> ProcessGeneralError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override;
    Ref<YVellObject> PostProcess(const Ref<YVellObject>& aProcessingResult, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override;

    // The verdict of an HTTP error status other than 401.
    static TQuonTransferVerdict VerdictOfStatus(int aStatusCode);

protected:
    explicit TQuonTransferEvaluator(TQuonBrumo aBrumo);

private:
    // Records the verdict and hands on the result.
    Ref<YVellObject> Judged(TQuonTransferVerdict aVerdict, const Ref<YVellObject>& aResult);

    const Ref<YWapiEvaluator> fEvaluator;
    TQuonTransferVerdict fVerdict = tvFailed;
    qint64 fAnnouncedSize = -1;
    qint64 fRangeTotal = -1;
    int fRetryAfterMs = -1;
};
