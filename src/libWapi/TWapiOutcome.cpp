/*
 * Represents how a web call ended: a type, the request and whatever data that type carries. The
 * factories each fix the type and lead to Create, those with a response by way of
 * CreateWithResponse, which insists on it. Evaluate then hands the stored data to the evaluator
 * method that matches the type, and Info describes the same data as text. Both switch on the type,
 * so a new one needs a factory and a case in Evaluate, and one in Info if it has details to show.
 */
#include "TWapiOutcome.h"

#include "TVellStringList.h"

// The response must not be nil, but the details may be: Create puts an empty list in their place.
Ref<YWapiOutcome> TWapiOutcome::CreateSuccessfulResponse(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return CreateWithResponse(otSuccessHttpResponse, aResponse, aRequest, aTechDetails);
}

Ref<YWapiOutcome> TWapiOutcome::CreateHttpAuthorizationError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return CreateWithResponse(otHttpAuthorizationError, aResponse, aRequest, aTechDetails);
}

Ref<YWapiOutcome> TWapiOutcome::CreateProxyAuthorizationError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return CreateWithResponse(otProxyAuthorizationError, aResponse, aRequest, aTechDetails);
}

Ref<YWapiOutcome> TWapiOutcome::CreateHttpError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return CreateWithResponse(otHttpError, aResponse, aRequest, aTechDetails);
}

// The response is kept although its length is wrong, so the evaluator can still inspect it.
Ref<YWapiOutcome> TWapiOutcome::CreateContentLengthMismatch(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return CreateWithResponse(otContentLengthMismatch, aResponse, aRequest, aTechDetails);
}

// The evaluator gets just the request and the details for this type.
Ref<YWapiOutcome> TWapiOutcome::CreateCallCanceled(
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Create(otCallCanceled, aRequest, aTechDetails);
}

Ref<YWapiOutcome> TWapiOutcome::CreateRedirectLimitExceededError(
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Create(otRedirectLimitExceededError, aRequest, aTechDetails);
}

Ref<YWapiOutcome> TWapiOutcome::CreateTimeoutError(
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Create(otTimeoutError, aRequest, aTechDetails);
}

Ref<YWapiOutcome> TWapiOutcome::CreateLoadLibraryError(
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return Create(otLoadLibraryError, aRequest, aTechDetails);
}

Ref<YWapiOutcome> TWapiOutcome::CreateSslError(const QString& anExceptionName, const QString& anErrorMessage,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // The exception name is required, whereas a missing message is replaced below.
    VELL_ASSERT(!anExceptionName.isEmpty());
    const QString message
        = anErrorMessage.isEmpty() ? QStringLiteral("Wapi library: Unspecified SSL error") : anErrorMessage;
    // The nil and the 0 fill the places of the response and the error number, which an SSL error
    // does not have.
    return Create(otSslError, aRequest, aTechDetails, nullptr, anExceptionName, 0, message);
}

Ref<YWapiOutcome> TWapiOutcome::CreateSocketError(int anErrorNumber, const QString& anErrorMessage,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // Without a message the number still reaches the reader: 110 gives "Wapi library: Unspecified
    // socket error 110".
    const QString message = anErrorMessage.isEmpty()
        ? FormatWithObjects(QStringLiteral("Wapi library: Unspecified socket error %d"), {anErrorNumber})
        : anErrorMessage;
    // A socket error is identified by its number, so the exception name stays empty.
    return Create(otSocketError, aRequest, aTechDetails, nullptr, QString(), anErrorNumber, message);
}

Ref<YWapiOutcome> TWapiOutcome::CreateGeneralError(const QString& anExceptionName, const QString& anErrorMessage,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // Same contract as CreateSslError: a name is required, a message is optional.
    VELL_ASSERT(!anExceptionName.isEmpty());
    const QString message
        = anErrorMessage.isEmpty() ? QStringLiteral("Wapi library: Unspecified communication error") : anErrorMessage;
    return Create(otGeneralError, aRequest, aTechDetails, nullptr, anExceptionName, 0, message);
}

Ref<YWapiOutcome> TWapiOutcome::CreateWithResponse(TWapiOutcomeType aType, const Ref<YWapiResponse>& aResponse,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // Evaluate passes the response on unchecked and Info reads its headers, so a nil one is
    // stopped here.
    VELL_ASSERT(aResponse);
    return Create(aType, aRequest, aTechDetails, aResponse);
}

Ref<YWapiOutcome> TWapiOutcome::Create(TWapiOutcomeType aType, const Ref<YWapiRequest>& aRequest,
    const Ref<YVellStringList>& aTechDetails, const Ref<YWapiResponse>& aResponse, const QString& anExceptionName,
    int anErrorNumber, const QString& anErrorMessage)
{
    // Id() goes through the request without a check of its own.
    VELL_ASSERT(aRequest);
    // A nil list is replaced, so evaluators and callers of TechDetails() can use it without
    // testing for nil.
    const Ref<YVellStringList> techDetails = aTechDetails ? aTechDetails : TVellStringList::Create();
    return Adopt(
        new TWapiOutcome(aType, aRequest, techDetails, aResponse, anExceptionName, anErrorNumber, anErrorMessage));
}

// Stores the arguments as they are. The checks and the replacement of a nil list happen in Create,
// so objects should be made through it.
TWapiOutcome::TWapiOutcome(TWapiOutcomeType aType, const Ref<YWapiRequest>& aRequest,
    const Ref<YVellStringList>& aTechDetails, const Ref<YWapiResponse>& aResponse, const QString& anExceptionName,
    int anErrorNumber, const QString& anErrorMessage)
    : fType(aType)
    , fRequest(aRequest)
    , fTechDetails(aTechDetails)
    , fResponse(aResponse)
    , fExceptionName(anExceptionName)
    , fErrorNumber(anErrorNumber)
    , fErrorMessage(anErrorMessage)
{ }

// Picks exactly one evaluator method by the type and passes it only the data which that type
// carries.
Ref<YVellObject> TWapiOutcome::Evaluate(const Ref<YWapiEvaluator>& anEvaluator) const
{
    VELL_ASSERT(anEvaluator);
    YWapiEvaluator& e = *anEvaluator;
    // Stays nil until a case assigns it; an evaluator method may also return nil, so PostProcess
    // has to expect that.
    Ref<YVellObject> result;
    switch (fType) {
    case otSuccessHttpResponse:
        result = e.ProcessSuccessHttpResponse(fResponse, fRequest, fTechDetails);
        break;
    case otCallCanceled:
        result = e.ProcessCallCanceled(fRequest, fTechDetails);
        break;
    case otHttpAuthorizationError:
        result = e.ProcessHttpAuthorizationError(fResponse, fRequest, fTechDetails);
        break;
    case otProxyAuthorizationError:
        result = e.ProcessProxyAuthorizationError(fResponse, fRequest, fTechDetails);
        break;
    case otHttpError:
        result = e.ProcessHttpError(fResponse, fRequest, fTechDetails);
        break;
    case otContentLengthMismatch:
        result = e.ProcessContentLengthMismatch(fResponse, fRequest, fTechDetails);
        break;
    case otRedirectLimitExceededError:
        result = e.ProcessRedirectLimitExceededError(fRequest, fTechDetails);
        break;
    case otSslError:
        result = e.ProcessSslError(fExceptionName, fErrorMessage, fRequest, fTechDetails);
        break;
    case otSocketError:
        result = e.ProcessSocketError(fErrorNumber, fErrorMessage, fRequest, fTechDetails);
        break;
    case otTimeoutError:
        result = e.ProcessTimeoutError(fRequest, fTechDetails);
        break;
    case otLoadLibraryError:
        result = e.ProcessLoadLibraryError(fRequest, fTechDetails);
        break;
    case otGeneralError:
        result = e.ProcessGeneralError(fExceptionName, fErrorMessage, fRequest, fTechDetails);
        break;
    // Reached when a type was added without a case above.
    default:
        VELL_ASSERT_MSG(false, FormatWithObjects(QStringLiteral("Unknown outcome type %d"), {int(fType)}));
    }
    // Runs after every handled type, errors and cancellation included, and its return value is the
    // final result.
    return e.PostProcess(result, fRequest, fTechDetails);
}

QString TWapiOutcome::Id() const
{
    return fRequest->Id();
}

TWapiOutcomeType TWapiOutcome::Type() const
{
    return fType;
}

Ref<YWapiRequest> TWapiOutcome::Request() const
{
    return fRequest;
}

Ref<YVellStringList> TWapiOutcome::TechDetails() const
{
    return fTechDetails;
}

// Nil for SSL, socket and general errors, so look at the type before using it.
Ref<YWapiResponse> TWapiOutcome::Response() const
{
    return fResponse;
}

// Filled for SSL and general errors, empty for a socket error.
QString TWapiOutcome::ExceptionName() const
{
    return fExceptionName;
}

// Carries a meaning for socket errors; SSL and general errors store 0.
int TWapiOutcome::ErrorNumber() const
{
    return fErrorNumber;
}

// Not empty for SSL, socket and general errors, as their factories supply a text when none is
// given.
QString TWapiOutcome::ErrorMessage() const
{
    return fErrorMessage;
}

QString TWapiOutcome::Info() const
{
    // The id and the type lead the text for all outcomes; the switch only appends to it.
    const QString text
        = AppendFormatted(WapiIdInfo(Id()), QStringLiteral(", "), QStringLiteral("Type=%s"), {OutcomeTypeName(fType)});
    switch (fType) {
    case otSuccessHttpResponse:
    case otHttpAuthorizationError:
    case otProxyAuthorizationError:
    case otHttpError:
        return AppendFormatted(text, QStringLiteral(", "), QStringLiteral("Response=%o"), {fResponse});
    // The headers are added here because they show the length that was announced. Reading them
    // relies on the response that CreateWithResponse made sure of.
    case otContentLengthMismatch:
        return AppendFormatted(
            text, QStringLiteral(", "), QStringLiteral("Response=%o Headers=%o"), {fResponse, fResponse->Headers()});
    case otSslError:
    case otGeneralError:
        return AppendFormatted(text, QStringLiteral(", "), QStringLiteral("ExceptionName=%s, ErrorMessage=\"%s\""),
            {fExceptionName, fErrorMessage});
    case otSocketError:
        return AppendFormatted(text, QStringLiteral(", "), QStringLiteral("ErrorNumber=%d, ErrorMessage=\"%s\""),
            {fErrorNumber, fErrorMessage});
    // Cancellation, timeout, the redirect limit and a library that failed to load have nothing to
    // add to their type.
    default:
        return text;
    }
}
