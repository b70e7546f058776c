#pragma once

#include "TVellObject.h"
#include "YWapiOutcome.h"

// Immutable. Each factory makes one type; the request is required, and without a list of technical
// details a new empty one is used. The list is shared, not copied: evaluators append to it.
class TWapiOutcome : public TVellObject, public virtual YWapiOutcome
{
    VELL_CLASS(TWapiOutcome)

public:
    // The response is required for these five.
    static Ref<YWapiOutcome> CreateSuccessfulResponse(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);
    static Ref<YWapiOutcome> CreateHttpAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);
    static Ref<YWapiOutcome> CreateProxyAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);
    static Ref<YWapiOutcome> CreateHttpError(const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails = nullptr);
    static Ref<YWapiOutcome> CreateContentLengthMismatch(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);

    static Ref<YWapiOutcome> CreateCallCanceled(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);
    static Ref<YWapiOutcome> CreateRedirectLimitExceededError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);
    static Ref<YWapiOutcome> CreateTimeoutError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);
    static Ref<YWapiOutcome> CreateLoadLibraryError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);

    // The exception name is required; an empty message becomes "Wapi library: Unspecified SSL error".
    static Ref<YWapiOutcome> CreateSslError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);
    // An empty message becomes "Wapi library: Unspecified socket error" with the number.
    static Ref<YWapiOutcome> CreateSocketError(int anErrorNumber, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);
    // The exception name is required; an empty message becomes "Wapi library: Unspecified
    // communication error".
    static Ref<YWapiOutcome> CreateGeneralError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails = nullptr);

    Ref<YVellObject> Evaluate(const Ref<YWapiEvaluator>& anEvaluator) const override;
    QString Id() const override;

    TWapiOutcomeType Type() const override;
    Ref<YWapiRequest> Request() const;
    Ref<YVellStringList> TechDetails() const;
    Ref<YWapiResponse> Response() const override;
    // For SSL and general errors.
    QString ExceptionName() const;
    // For socket errors.
    int ErrorNumber() const;
    // For SSL, socket and general errors.
    QString ErrorMessage() const;

    QString Info() const override;

protected:
    TWapiOutcome(TWapiOutcomeType aType, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails,
        const Ref<YWapiResponse>& aResponse, const QString& anExceptionName, int anErrorNumber,
        const QString& anErrorMessage);

private:
    static Ref<YWapiOutcome> Create(TWapiOutcomeType aType, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails, const Ref<YWapiResponse>& aResponse = nullptr,
        const QString& anExceptionName = {}, int anErrorNumber = 0, const QString& anErrorMessage = {});
    static Ref<YWapiOutcome> CreateWithResponse(TWapiOutcomeType aType, const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails);

    const TWapiOutcomeType fType;
    const Ref<YWapiRequest> fRequest;
    const Ref<YVellStringList> fTechDetails;
    const Ref<YWapiResponse> fResponse;
    const QString fExceptionName;
    const int fErrorNumber;
    const QString fErrorMessage;
};
