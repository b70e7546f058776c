#include "TQuonTransferEvaluator.h"

#include "TQuonEvaluator.h"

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

Ref<YVellObject> TQuonTransferEvaluator::Judged(TQuonTransferVerdict aVerdict, const Ref<YVellObject>& aResult)
{
    fVerdict = aVerdict;
    return aResult;
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessSuccessHttpResponse(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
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
    return Judged(tvFailed, fEvaluator->ProcessProxyAuthorizationError(aResponse, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessHttpError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Judged(
        VerdictOfStatus(aResponse->Status()->Code()), fEvaluator->ProcessHttpError(aResponse, aRequest, aTechDetails));
}

Ref<YVellObject> TQuonTransferEvaluator::ProcessContentLengthMismatch(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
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
    return fEvaluator->PostProcess(aProcessingResult, aRequest, aTechDetails);
}
