/*
 * Checks that an outcome of a web call leads an evaluator to the one handler that fits its type,
 * and then to PostProcess. The recording evaluator sends each handler through Handle, which notes
 * the name and arguments and adds the name to the list of technical details. That list is shared
 * by all handlers of an outcome, so it shows the order of calls and whether the same object was
 * passed on. One table pairs each handler with a way to create its outcome, and the tests of
 * dispatch and of contract violations both walk through it.
 */
#include "TWapiOutcome.h"

#include "EException.h"
#include "TVellData.h"
#include "TVellString.h"
#include "TVellStringList.h"
#include "TWapiConfig.h"
#include "TWapiHeaders.h"
#include "TWapiRequest.h"
#include "TWapiResponse.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

namespace {

// Only the id matters to these tests, so method, address and configuration are always the same.
Ref<YWapiRequest> RequestWithId(const QString& anId)
{
    return TWapiRequest::Create(wmGet, QStringLiteral("https://brumo.local/file"), TWapiConfig::Create(), anId);
}

// Records each handler it is asked for with the arguments it got; every handler answers a boxed text
// of its own name, PostProcess answers "post". A handler named in fRaiseIn raises instead.
class TRecordingEvaluator : public TVellObject, public virtual YWapiEvaluator
{
    VELL_CLASS(TRecordingEvaluator)

public:
    // Returns the class and not the interface, so that tests can reach the recorded fields.
    static Ref<TRecordingEvaluator> Create() { return Adopt(new TRecordingEvaluator()); }

    Ref<YVellObject> ProcessSuccessHttpResponse(const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override
    {
        return Handle("ProcessSuccessHttpResponse", aResponse, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessCallCanceled(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        // This kind of outcome has no response, and the null leaves fResponse as it was.
        return Handle("ProcessCallCanceled", nullptr, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessHttpAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        return Handle("ProcessHttpAuthorizationError", aResponse, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessProxyAuthorizationError(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        return Handle("ProcessProxyAuthorizationError", aResponse, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessHttpError(const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override
    {
        return Handle("ProcessHttpError", aResponse, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessContentLengthMismatch(const Ref<YWapiResponse>& aResponse,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        return Handle("ProcessContentLengthMismatch", aResponse, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessRedirectLimitExceededError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        return Handle("ProcessRedirectLimitExceededError", nullptr, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessSslError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        // The extra arguments have no place in Handle, so they are joined here for a single
        // comparison. This happens first, so they are kept even when Handle raises.
        fDetails = anExceptionName + u'|' + anErrorMessage;
        return Handle("ProcessSslError", nullptr, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessSocketError(int anErrorNumber, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        // The number becomes text to fit the same form: 111 and "refused" give "111|refused".
        fDetails = QString::number(anErrorNumber) + u'|' + anErrorMessage;
        return Handle("ProcessSocketError", nullptr, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessTimeoutError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        return Handle("ProcessTimeoutError", nullptr, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessLoadLibraryError(
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        return Handle("ProcessLoadLibraryError", nullptr, aRequest, aTechDetails);
    }
    Ref<YVellObject> ProcessGeneralError(const QString& anExceptionName, const QString& anErrorMessage,
        const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails) override
    {
        fDetails = anExceptionName + u'|' + anErrorMessage;
        return Handle("ProcessGeneralError", nullptr, aRequest, aTechDetails);
    }
    Ref<YVellObject> PostProcess(const Ref<YVellObject>& aProcessingResult, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails) override
    {
        // Stored before Handle runs, and apart from the other arguments, because only this method
        // receives an earlier result.
        fProcessingResult = aProcessingResult;
        return Handle("PostProcess", nullptr, aRequest, aTechDetails);
    }

    // Handler names in the order they were called.
    QStringList fCalls;
    // The last handler's arguments.
    Ref<YWapiResponse> fResponse;
    Ref<YWapiRequest> fRequest;
    Ref<YVellStringList> fTechDetails;
    // Exception name or error number, "|", error message.
    QString fDetails;
    // What PostProcess was given, which should be the answer of the handler before it.
    Ref<YVellObject> fProcessingResult;
    // Left empty, it matches no handler name, so nothing is raised.
    QString fRaiseIn;

protected:
    TRecordingEvaluator() = default;

private:
    // The common path of all handlers: it notes the call, raises if asked to, keeps the arguments,
    // extends the details and returns the boxed answer.
    Ref<YVellObject> Handle(const char* aName, const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest,
        const Ref<YVellStringList>& aTechDetails)
    {
        const QString name = QString::fromLatin1(aName);
        // Comes before the raise, so a handler that fails still appears among the calls.
        fCalls.append(name);
        if (name == fRaiseIn)
            throw EVellError("Raised in %s", {name});
        // PostProcess passes no response. Without this check its null would wipe out the response
        // that the handler before it received.
        if (aResponse)
            fResponse = aResponse;
        fRequest = aRequest;
        fTechDetails = aTechDetails;
        // The test sees this name in its own list, which proves that the list was shared and not
        // copied. It also means that the list has to be there.
        aTechDetails->Add(name);
        // PostProcess answers with a different text, so a test can tell its result from that of
        // the handler.
        return TVellString::Create(name == u"PostProcess" ? QStringLiteral("post") : name);
    }
};

// One row for each type of outcome, with the handler it must reach and the arguments expected
// there.
struct TOutcomeCase {
    const char* handler;
    // Takes all three arguments for every type, so one loop can create them all, whether or not
    // the type uses a response.
    std::function<Ref<YWapiOutcome>(const Ref<YWapiResponse>&, const Ref<YWapiRequest>&, const Ref<YVellStringList>&)>
        create;
    // True when the factory keeps the response. It then must reach the handler, and a null one
    // must be refused.
    bool carriesResponse;
    const char* details;
};

// Factories that take a response fit the signature and stand here directly. The others are wrapped
// in a lambda that drops the response and, where needed, adds the fixed error values which the
// last column repeats.
const TOutcomeCase OutcomeCases[] = {
    {"ProcessSuccessHttpResponse", TWapiOutcome::CreateSuccessfulResponse, true, ""},
    {"ProcessCallCanceled", [](auto&, auto& r, auto& t) { return TWapiOutcome::CreateCallCanceled(r, t); }, false, ""},
    {"ProcessHttpAuthorizationError", TWapiOutcome::CreateHttpAuthorizationError, true, ""},
    {"ProcessProxyAuthorizationError", TWapiOutcome::CreateProxyAuthorizationError, true, ""},
    {"ProcessHttpError", TWapiOutcome::CreateHttpError, true, ""},
    {"ProcessContentLengthMismatch", TWapiOutcome::CreateContentLengthMismatch, true, ""},
    {"ProcessRedirectLimitExceededError",
        [](auto&, auto& r, auto& t) { return TWapiOutcome::CreateRedirectLimitExceededError(r, t); }, false, ""},
    {"ProcessSslError",
        [](auto&, auto& r, auto& t) { return TWapiOutcome::CreateSslError("ESslError", "handshake failed", r, t); },
        false, "ESslError|handshake failed"},
    {"ProcessSocketError",
        [](auto&, auto& r, auto& t) { return TWapiOutcome::CreateSocketError(111, "refused", r, t); }, false,
        "111|refused"},
    {"ProcessTimeoutError", [](auto&, auto& r, auto& t) { return TWapiOutcome::CreateTimeoutError(r, t); }, false, ""},
    {"ProcessLoadLibraryError", [](auto&, auto& r, auto& t) { return TWapiOutcome::CreateLoadLibraryError(r, t); },
        false, ""},
    {"ProcessGeneralError",
        [](auto&, auto& r, auto& t) { return TWapiOutcome::CreateGeneralError("EFoo", "went wrong", r, t); }, false,
        "EFoo|went wrong"},
};

} // namespace

TEST(TWapiOutcomeTest, EvaluateCallsTheHandlerOfItsTypeThenPostProcess)
{
    for (const TOutcomeCase& c : OutcomeCases) {
        SCOPED_TRACE(c.handler);
        const Ref<YWapiResponse> response = TWapiResponse::Create(200, QStringLiteral("OK"), QString());
        const Ref<YWapiRequest> request = RequestWithId(QStringLiteral("t"));
        const Ref<YVellStringList> techDetails = TVellStringList::Create();
        const Ref<YWapiOutcome> outcome = c.create(response, request, techDetails);
        // A new evaluator for each row, so no call or response is left over from the row before.
        const Ref<TRecordingEvaluator> evaluator = TRecordingEvaluator::Create();

        const Ref<YVellObject> result = outcome->Evaluate(evaluator);

        const QString handler = QString::fromLatin1(c.handler);
        EXPECT_EQ(evaluator->fCalls, (QStringList{handler, QStringLiteral("PostProcess")}));
        // The result of the handler goes into PostProcess, and what PostProcess returns is the
        // result of Evaluate, as the next check shows.
        EXPECT_EQ(UnwrapStringOrNull(evaluator->fProcessingResult.As<YVellString>()), handler);
        EXPECT_EQ(UnwrapStringOrNull(result.As<YVellString>()), QStringLiteral("post"));
        // For types without a response the recorded one stays empty, so the comparison has to be
        // false.
        EXPECT_EQ(evaluator->fResponse.Get() == response.Get(), c.carriesResponse);
        EXPECT_TRUE(evaluator->fRequest->IsIdentical(request.Get()));
        EXPECT_EQ(evaluator->fDetails, QString::fromLatin1(c.details));
        // The list of technical details is the one given, shared with every handler.
        EXPECT_TRUE(evaluator->fTechDetails->IsIdentical(techDetails.Get()));
        // For an HTTP error, for example, the list reads "ProcessHttpError,PostProcess".
        EXPECT_EQ(techDetails->JoinedBy(QStringLiteral(",")), handler + QStringLiteral(",PostProcess"));
        EXPECT_EQ(outcome->Id(), QStringLiteral("t"));
    }
}

TEST(TWapiOutcomeTest, EvaluatingAgainGivesTheSameAndOnlyTheDetailsGrow)
{
    // Evaluation does not use the outcome up: a second evaluator gets the same calls.
    const Ref<YWapiOutcome> outcome = TWapiOutcome::CreateCallCanceled(RequestWithId(QString()));
    const Ref<TRecordingEvaluator> first = TRecordingEvaluator::Create();
    const Ref<TRecordingEvaluator> second = TRecordingEvaluator::Create();
    outcome->Evaluate(first);
    outcome->Evaluate(second);
    EXPECT_EQ(second->fCalls, first->fCalls);
    // Without a list given, the outcome made an empty one of its own, which both evaluations share.
    EXPECT_TRUE(second->fTechDetails->IsIdentical(first->fTechDetails.Get()));
    // Two evaluations add two names each, the handler and PostProcess, which makes four.
    EXPECT_EQ(second->fTechDetails->Count(), 4);
}

TEST(TWapiOutcomeTest, WhatAHandlerRaisesPassesThroughWithoutPostProcess)
{
    const Ref<YWapiOutcome> outcome = TWapiOutcome::CreateTimeoutError(RequestWithId(QString()));
    const Ref<TRecordingEvaluator> evaluator = TRecordingEvaluator::Create();
    evaluator->fRaiseIn = QStringLiteral("ProcessTimeoutError");
    // The exception leaves Evaluate unchanged in type, and the single recorded call shows that
    // PostProcess was never reached.
    EXPECT_THROW(outcome->Evaluate(evaluator), EVellError);
    EXPECT_EQ(evaluator->fCalls, QStringList{QStringLiteral("ProcessTimeoutError")});
}

TEST(TWapiOutcomeTest, EmptyErrorMessagesGetDefaults)
{
    const Ref<YWapiRequest> request = RequestWithId(QString());
    struct Case {
        Ref<YWapiOutcome> outcome;
        QString message;
    };
    // The default text depends on the type, and the one for sockets includes the error number. A
    // message that is given, as in the last row, is kept as it is.
    const Case cases[] = {
        {TWapiOutcome::CreateSslError(QStringLiteral("ESslError"), QString(), request),
            QStringLiteral("Wapi library: Unspecified SSL error")},
        {TWapiOutcome::CreateSocketError(10054, QString(), request),
            QStringLiteral("Wapi library: Unspecified socket error 10054")},
        {TWapiOutcome::CreateGeneralError(QStringLiteral("EFoo"), QString(), request),
            QStringLiteral("Wapi library: Unspecified communication error")},
        {TWapiOutcome::CreateSocketError(104, QStringLiteral("Connection reset"), request),
            QStringLiteral("Connection reset")},
    };
    // ErrorMessage is read from the implementing class, which GetHidden reaches behind the
    // interface.
    for (const Case& c : cases)
        EXPECT_EQ(c.outcome->GetHidden<TWapiOutcome>()->ErrorMessage(), c.message);
}

TEST(TWapiOutcomeTest, ContractViolations)
{
    const Ref<YWapiRequest> request = RequestWithId(QString());
    const Ref<YWapiResponse> response = TWapiResponse::Create(200, QStringLiteral("OK"), QString());
    for (const TOutcomeCase& c : OutcomeCases) {
        SCOPED_TRACE(c.handler);
        // Every type needs a request, so the null must be refused even where a valid response is
        // given.
        EXPECT_THROW(c.create(response, nullptr, nullptr), EAssertionFailed);
        // The other rows ignore the response, so a null there is no violation and nothing would be
        // raised.
        if (c.carriesResponse) {
            EXPECT_THROW(c.create(nullptr, request, nullptr), EAssertionFailed);
        }
    }
    // The exception name is required for these two types, unlike the message, which gets a default
    // when empty.
    EXPECT_THROW(TWapiOutcome::CreateSslError(QString(), QStringLiteral("m"), request), EAssertionFailed);
    EXPECT_THROW(TWapiOutcome::CreateGeneralError(QString(), QStringLiteral("m"), request), EAssertionFailed);
    // Creating this outcome is fine. The assertion comes from Evaluate, which needs an evaluator.
    EXPECT_THROW(TWapiOutcome::CreateHttpError(response, request)->Evaluate(nullptr), EAssertionFailed);
}

TEST(TWapiOutcomeTest, InfoTexts)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    // Gives the response a header, so that the texts show which type of outcome prints headers.
    headers->SetItems(QStringLiteral("Content-Length"), QStringLiteral("1000"));
    const Ref<YWapiResponse> response
        = TWapiResponse::Create(200, QStringLiteral("OK"), headers, TVellData::Create(), QStringLiteral("t"));
    const Ref<YWapiRequest> request = RequestWithId(QStringLiteral("t"));
    // An outcome takes its id from the request. With an empty one the text starts at Type, even
    // though the response inside still shows its own id "t".
    const Ref<YWapiRequest> anonymous = RequestWithId(QString());
    // The part common to all outcomes with a response. It leaves the headers out, and only the
    // length mismatch adds them, so that the declared 1000 can be seen beside the received size of
    // 0.
    const QString responseInfo = QStringLiteral("Id=\"t\", Status=200:\"OK\", Content=<TVellData: Size=0, Preview=[]>");
    struct Case {
        Ref<YWapiOutcome> outcome;
        QString info;
    };
    // Empty messages appear here with their default text, so Info shows the same message that the
    // outcome holds.
    const Case cases[] = {
        {TWapiOutcome::CreateTimeoutError(request), QStringLiteral("Id=\"t\", Type=TimeoutError")},
        {TWapiOutcome::CreateTimeoutError(anonymous), QStringLiteral("Type=TimeoutError")},
        {TWapiOutcome::CreateCallCanceled(anonymous), QStringLiteral("Type=CallCanceled")},
        {TWapiOutcome::CreateHttpError(response, request),
            QStringLiteral("Id=\"t\", Type=HttpError, Response=") + responseInfo},
        {TWapiOutcome::CreateSuccessfulResponse(response, anonymous),
            QStringLiteral("Type=SuccessHttpResponse, Response=") + responseInfo},
        {TWapiOutcome::CreateContentLengthMismatch(response, anonymous),
            QStringLiteral("Type=ContentLengthMismatch, Response=") + responseInfo
                + QStringLiteral(" Headers={1: \"Content-Length\"=\"1000\"}")},
        {TWapiOutcome::CreateSslError(QStringLiteral("ESslError"), QStringLiteral("bad certificate"), anonymous),
            QStringLiteral("Type=SslError, ExceptionName=ESslError, ErrorMessage=\"bad certificate\"")},
        {TWapiOutcome::CreateGeneralError(QStringLiteral("EFoo"), QString(), anonymous),
            QStringLiteral("Type=GeneralError, ExceptionName=EFoo, ErrorMessage=\"Wapi library: Unspecified "
                           "communication error\"")},
        {TWapiOutcome::CreateSocketError(10054, QString(), request),
            QStringLiteral(
                "Id=\"t\", Type=SocketError, ErrorNumber=10054, ErrorMessage=\"Wapi library: Unspecified socket error "
                "10054\"")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.outcome->Info(), c.info);
}
