/*
 * Lets the user of a web call decide what object each ending becomes. YWapiOutcome's Evaluate
 * picks the handler by the outcome's type and passes its result to PostProcess, whose return value
 * the caller gets. Every step sees the same request and the same list of technical details, so
 * lines a handler appends are there for PostProcess.
 */
#pragma once

#include "YVellStringList.h"
#include "YWapiRequest.h"
#include "YWapiResponse.h"

// Turns an outcome into the caller's result: one handler per way a call can end, then PostProcess,
// which every evaluation passes through. Handlers may append lines to aTechDetails.
class YWapiEvaluator : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{E23DD3DD-D7A4-4972-8EB9-821E24DC30FF}";

    virtual Ref<YVellObject> ProcessSuccessHttpResponse(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    // No response is passed: whatever the result needs must come from the request.
    virtual Ref<YVellObject> ProcessCallCanceled(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    virtual Ref<YVellObject> ProcessHttpAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    // Apart from ProcessHttpAuthorizationError because the request keeps the proxy's credentials
    // in Proxy(), not in Authorization().
    virtual Ref<YVellObject> ProcessProxyAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    virtual Ref<YVellObject> ProcessHttpError(const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails)
        = 0;
    virtual Ref<YVellObject> ProcessContentLengthMismatch(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    virtual Ref<YVellObject> ProcessRedirectLimitExceededError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    virtual Ref<YVellObject> ProcessSslError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    // The number comes beside the message, so an implementation can tell causes apart without
    // reading text.
    virtual Ref<YVellObject> ProcessSocketError(int anErrorNumber, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    virtual Ref<YVellObject> ProcessTimeoutError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    virtual Ref<YVellObject> ProcessLoadLibraryError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    virtual Ref<YVellObject> ProcessGeneralError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
        = 0;
    // What this returns replaces aProcessingResult; an implementation with nothing to add has to
    // return aProcessingResult itself, or the handler's result is lost.
    virtual Ref<YVellObject> PostProcess(const Ref<YVellObject>& aProcessingResult, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails)
        = 0;
};
