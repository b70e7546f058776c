/*
 * Checks what object comes out when the outcome of a web call is evaluated: a parsed reply, a
 * service error, a friendly error, the raw content or the cancellation marker. Small builders make
 * a request, a response and a list of technical details, a TWapiOutcome factory joins them, and
 * Evaluate hands the outcome a new evaluator. The tests then ask the result for the interface they
 * expect and compare its texts. Two tables drive the parameterized tests, one for failed calls and
 * one for JSON bodies. The identity of the details list matters throughout: some results carry the
 * caller's own list, while a bad reply carries a new one.
 */
#include "TQuonEvaluator.h"

#include "QuonTestSupport.h"
#include "QuonTexts.h"
#include "TQuonCallCanceled.h"
#include "TVellData.h"
#include "TVellStringList.h"
#include "TWapiConfig.h"
#include "TWapiOutcome.h"
#include "TWapiRequest.h"
#include "TWapiResponse.h"
#include "TestLogCapture.h"
#include "TestSupport.h"
#include "YQuonBrumoError.h"
#include "YQuonCallCanceled.h"
#include "YQuonFriendlyError.h"
#include "YQuonReply.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace {

const QString kRequestId = QStringLiteral("GetProducts");

// The explicit port, the https scheme and the POST method come back in the expected lines of the
// socket error row, so a change of the address here has to be made there too.
Ref<YWapiRequest> Request()
{
    return TWapiRequest::Create(
        wmPost, QStringLiteral("https://brumo.example:8443/sk/api/GetProducts"), TWapiConfig::Create(), kRequestId);
}

// The status text is the same for every code, so expectations can depend only on the code and the
// content.
Ref<YWapiResponse> Response(int aStatusCode, const QByteArray& aContent)
{
    return TWapiResponse::Create(aStatusCode, QStringLiteral("Status"), TVellData::CopiedFrom(aContent), kRequestId);
}

// The call's technical details as the web call layer collected them.
Ref<YVellStringList> CallDetails()
{
    // Every call builds a separate list with equal text. A test that checks identity must
    // therefore keep the list it passed in, and a test that needs the untouched text can simply
    // call this again.
    return TVellStringList::CreateWithItems({NullableString("POST https://brumo.example:8443/sk/api/GetProducts")});
}

// No separator is added: Cat({a, u" ", b}) gives "a b", and without the middle piece "ab". The
// tables therefore spell out each space and line break that the solution must contain.
QString Cat(std::initializer_list<QStringView> aPieces)
{
    QString result;
    for (const QStringView piece : aPieces)
        result += piece;
    return result;
}

// The result is only a general object, because its type depends on the outcome and the kind.
// Callers find out with Supporting what they got. PostProcess runs within this call too, which the
// log and assertion tests at the end rely on.
Ref<YVellObject> Evaluate(const Ref<YWapiOutcome>& anOutcome, TQuonResponseKind aKind, TQuonBrumo aBrumo = qbCZ)
{
    return anOutcome->Evaluate(TQuonEvaluator::Create(aKind, aBrumo));
}

// An outcome other than success and cancellation, and the friendly error it gives. The solution's
// pieces are joined as they stand; the web download hint is appended by the test. After the call's
// own line, the technical details hold extraLines.
struct FriendlyErrorCase {
    const char* name;
    // A function instead of a ready outcome, because each row is evaluated four times and the
    // evaluator may append to the details list. With one shared list, the socket error row would
    // hold 1 + 5 lines after the first run and 11 after the second.
    std::function<Ref<YWapiOutcome>(const Ref<YWapiRequest>&, const Ref<YVellStringList>&)> outcome;
    TQuonErrorId identifier;
    // A view owns no characters, so it must refer to text that lives as long as the table.
    QStringView title;
    QString solutionBeforeHint;
    QStringList extraLines;
};

// GoogleTest finds this overload through the namespace of the parameter's type, so it has to stay
// in the same namespace as the struct. Without it a failure would print the raw bytes of the row.
void PrintTo(const FriendlyErrorCase& aCase, std::ostream* anOutput)
{
    *anOutput << aCase.name;
}

// The HTML body is expected in neither the solution nor the technical details, so a row fails if
// the evaluator starts to copy the server's page into them.
Ref<YWapiOutcome> HttpError(int aStatusCode, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails)
{
    return TWapiOutcome::CreateHttpError(Response(aStatusCode, "<html>Bad</html>"), aRequest, aDetails);
}

// Must stay above the table: objects of one source file are initialized from top to bottom, and
// the rows below copy this string while they are built.
const QString kServiceSolution = Cat({kRes64731, u" ", kRes64724, u" ", kRes64725, u"<br><br>"});

const FriendlyErrorCase kFriendlyErrorCases[] = {
    {"HTTP 500",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            return HttpError(500, aRequest, aDetails);
        },
        eiCommunicationError, kRes64722, kServiceSolution, {}},
    {"HTTP 502 points at the own network, with one more space",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            return HttpError(502, aRequest, aDetails);
        },
        eiCommunicationError, kRes64722, Cat({kRes64731, u" ", kRes64726, u" ", kRes64732, u" ", u"<br><br>"}), {}},
    {"HTTP authorization error 401 as any other status",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            return TWapiOutcome::CreateHttpAuthorizationError(Response(401, {}), aRequest, aDetails);
        },
        eiCommunicationError, kRes64722, kServiceSolution, {}},
    {"proxy authorization error",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            return TWapiOutcome::CreateProxyAuthorizationError(Response(407, {}), aRequest, aDetails);
        },
        eiProxyAuthorizationError, kRes64729, Cat({kRes64730, u"<br><br>"}), {}},
    {"content length mismatch",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            // The factory alone makes this a mismatch. The response is an ordinary 200 with four
            // bytes and carries no announced length to compare with.
            return TWapiOutcome::CreateContentLengthMismatch(Response(200, "part"), aRequest, aDetails);
        },
        eiCommunicationError, kRes64722, Cat({kRes64733, u" ", kRes64726, u" ", kRes64734, u"<br><br>"}), {}},
    {"redirect limit exceeded",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            return TWapiOutcome::CreateRedirectLimitExceededError(aRequest, aDetails);
        },
        eiCommunicationError, kRes64722, Cat({kRes64735, u" ", kRes64724, u" ", kRes64725, u"<br><br>"}), {}},
    {"SSL error",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            // The exception's class and message are not among the expected lines; the details keep
            // just the call's own line. The general error row below expects the same.
            return TWapiOutcome::CreateSslError(
                QStringLiteral("ESslError"), QStringLiteral("certificate verify failed"), aRequest, aDetails);
        },
        eiCommunicationError, kRes64722, Cat({kRes64704, u" ", kRes64723, u" ", kRes64726, u"<br><br>"}), {}},
    {"socket error appends five lines about the connection",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            // The first expected line is made of the number and the text given here, the other
            // four come from the request.
            return TWapiOutcome::CreateSocketError(111, QStringLiteral("Connection refused"), aRequest, aDetails);
        },
        eiCommunicationError, kRes64722, Cat({kRes64705, u" ", kRes64723, u"<br><br>", kRes64727, u"<br><br>"}),
        {"Socket error 111: Connection refused", "Protocol: HTTPS", "Host: brumo.example", "Port: 8443",
            "Method: POST"}},
    {"timeout",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            return TWapiOutcome::CreateTimeoutError(aRequest, aDetails);
        },
        eiCommunicationError, kRes64722, Cat({kRes64706, u" ", kRes64723, u"<br><br>", kRes64727, u"<br><br>"}), {}},
    {"TLS libraries not loaded",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            return TWapiOutcome::CreateLoadLibraryError(aRequest, aDetails);
        },
        eiCommunicationError, kRes64707, Cat({kRes64708, u"<br><br>"}), {}},
    {"general error",
        [](const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aDetails) {
            // This solution ends with a single space instead of line breaks, so the appended hint
            // continues in the same paragraph.
            return TWapiOutcome::CreateGeneralError(
                QStringLiteral("EAccessViolation"), QStringLiteral("Boom"), aRequest, aDetails);
        },
        eiCommunicationError, kRes64707, Cat({kRes64709, u" "}), {}},
};

class TQuonEvaluatorFriendlyErrorTest : public ::testing::TestWithParam<FriendlyErrorCase>
{ };

} // namespace

// The generated test names end in the row's index, so inserting a row renumbers those after it.
// The readable name appears through PrintTo.
INSTANTIATE_TEST_SUITE_P(Outcomes, TQuonEvaluatorFriendlyErrorTest, ::testing::ValuesIn(kFriendlyErrorCases));

TEST_P(TQuonEvaluatorFriendlyErrorTest, GivesTheFriendlyErrorWithTheCallsOwnTechnicalDetails)
{
    const FriendlyErrorCase& expected = GetParam();
    // Both kinds are run because a failed call must give the same error whether JSON or binary
    // data was wanted. Only the hint at the end of the solution varies with the second loop.
    for (const TQuonResponseKind kind : {rkJsonReply, rkBinaryData})
        for (const TQuonBrumo brumo : {qbCZ, qbSK}) {
            SCOPED_TRACE(BrumoName(brumo).toStdString() + (kind == rkJsonReply ? " JSON" : " binary"));
            const Ref<YVellStringList> details = CallDetails();
            const Ref<YVellObject> result = Evaluate(expected.outcome(Request(), details), kind, brumo);

            Ref<YQuonFriendlyError> error;
            ASSERT_TRUE(result && result->Supporting(error)) << result->Info().toStdString();
            EXPECT_EQ(error->Identifier(), expected.identifier);
            EXPECT_EQ(error->Title(), expected.title.toString());
            EXPECT_EQ(error->Solution(), expected.solutionBeforeHint + WebDownloadHint(brumo));
            // The error must hold the very list that was passed in, even when lines were added.
            // The list may have grown by now, so the next check takes the call's own line from a
            // fresh CallDetails().
            EXPECT_TRUE(error->TechDetails()->IsIdentical(details.Get()));
            EXPECT_EQ(error->TechDetails()->JoinedBy("\n"),
                (QStringList({CallDetails()->First()}) + expected.extraLines).join("\n"));
        }
}

namespace {

// The body of a successful JSON response and what it gives: a reply, an error of the service with
// identifier and message, or the bad-reply error whose first technical detail line starts with
// causePrefix.
struct JsonReplyCase {
    const char* name;
    QByteArray body;
    // Selects the branch of the test's switch, and with it which of the two strings below are
    // read: both for BrumoError, only the second for BadReply, neither for Reply.
    enum { Reply, BrumoError, BadReply } result;
    QString identifier;
    // Compared in full for a service error, but only as the beginning of the line for a bad reply,
    // so rows can stop where the parser's own wording starts.
    QString messageOrCausePrefix;
};

void PrintTo(const JsonReplyCase& aCase, std::ostream* anOutput)
{
    *anOutput << aCase.name;
}

// The rows mark the borders between the three results. Only a top-level pair named exactly "Error"
// counts, so "Error2" is still a reply, and an error inside an array is a syntax error. A blank
// message gets a substitute text, but a blank identifier makes the reply bad even when a message
// is present. In the last row, C3 opens a two-byte UTF-8 sequence that 28 cannot continue, so the
// conversion fails before any parsing.
const JsonReplyCase kJsonReplyCases[] = {
    {"object", R"({"ApiBaseUrl":"https://brumo.example/api","Error2":1})", JsonReplyCase::Reply, {}, {}},
    {"object after a byte order mark", "\xEF\xBB\xBF{\"ApiBaseUrl\":\"x\"}", JsonReplyCase::Reply, {}, {}},
    {"service error, trimmed", R"({"Error":{"Identifier":" AccessDenied ","Message":" Zlé heslo "}})",
        JsonReplyCase::BrumoError, "AccessDenied", "Zlé heslo"},
    {"service error without message", R"({"Error":{"Identifier":"X","Message":"  "}})", JsonReplyCase::BrumoError, "X",
        "Server Brumo vrátil chybu \"X\" bez ďalšieho popisu."},
    {"service error without identifier", R"({"Error":{"Identifier":"","Message":"Nothing to say"}})",
        JsonReplyCase::BadReply, {},
        "EQuonInvalidBrumoResponse: Server Brumo returned error without identifier: \"Nothing to say\""},
    {"service error without the pair Message", R"({"Error":{"Identifier":"X"}})", JsonReplyCase::BadReply, {},
        "EJsonReadingError: "},
    {"service error null", R"({"Error":null})", JsonReplyCase::BadReply, {}, "EJsonReadingError: "},
    {"service error as a text", R"({"Error":"Failed"})", JsonReplyCase::BadReply, {}, "EJsonReadingError: "},
    {"not JSON", "<html>Maintenance</html>", JsonReplyCase::BadReply, {}, "EQuonJsonParsingError: JSON syntax error"},
    {"array", R"([{"Error":{"Identifier":"X","Message":"Y"}}])", JsonReplyCase::BadReply, {},
        "EQuonJsonParsingError: JSON syntax error"},
    {"empty body", "", JsonReplyCase::BadReply, {}, "EQuonJsonParsingError: JSON syntax error"},
    {"not UTF-8", "{\"A\":\"\xC3\x28\"}", JsonReplyCase::BadReply, {}, "EVellConversionError: "},
};

class TQuonEvaluatorJsonReplyTest : public ::testing::TestWithParam<JsonReplyCase>
{ };

} // namespace

INSTANTIATE_TEST_SUITE_P(Bodies, TQuonEvaluatorJsonReplyTest, ::testing::ValuesIn(kJsonReplyCases));

TEST_P(TQuonEvaluatorJsonReplyTest, SuccessfulResponse)
{
    const JsonReplyCase& expected = GetParam();
    const Ref<YVellStringList> details = CallDetails();
    const Ref<YVellObject> result = Evaluate(
        TWapiOutcome::CreateSuccessfulResponse(Response(200, expected.body), Request(), details), rkJsonReply);
    // Stops here on a null result, since every branch below dereferences it.
    ASSERT_TRUE(result);

    switch (expected.result) {
    case JsonReplyCase::Reply: {
        Ref<YQuonReply> reply;
        ASSERT_TRUE(result->Supporting(reply)) << result->Info().toStdString();
        const QString text = QString::fromUtf8(expected.body);
        // Cutting at the first brace drops a byte order mark and leaves the other body whole. The
        // comparison is textual, so bodies of reply rows must be written the way ToString writes
        // them: compact, with the pairs in the same order.
        EXPECT_EQ(reply->Json()->ToString(), text.mid(text.indexOf('{')));
        EXPECT_TRUE(reply->TechDetails()->IsIdentical(details.Get()));
        break;
    }
    case JsonReplyCase::BrumoError: {
        Ref<YQuonBrumoError> error;
        ASSERT_TRUE(result->Supporting(error)) << result->Info().toStdString();
        EXPECT_EQ(error->Identifier(), expected.identifier);
        EXPECT_EQ(error->Message(), expected.messageOrCausePrefix);
        EXPECT_TRUE(error->TechDetails()->IsIdentical(details.Get()));
        break;
    }
    case JsonReplyCase::BadReply: {
        Ref<YQuonFriendlyError> error;
        ASSERT_TRUE(result->Supporting(error)) << result->Info().toStdString();
        EXPECT_EQ(error->Identifier(), eiCommunicationError);
        EXPECT_EQ(error->Title(), "Problém pri komunikácii so systémom Kavrel Company");
        // Compared in full, so unlike the errors of failed calls this solution has no download
        // hint after it.
        EXPECT_EQ(error->Solution(),
            "Server Brumo neodpovedal správne, pravdepodobne má technické problémy. Skúste sa pripojiť neskôr.");
        // A new list: the cause, then the call's lines, which stay as they were.
        EXPECT_FALSE(error->TechDetails()->IsIdentical(details.Get()));
        // Asserted rather than expected, because the next lines read items 0 and 1.
        ASSERT_EQ(error->TechDetails()->Count(), 2);
        EXPECT_TRUE(error->TechDetails()->Items(0).startsWith(expected.messageOrCausePrefix))
            << error->TechDetails()->Items(0).toStdString();
        EXPECT_EQ(error->TechDetails()->Items(1), details->First());
        // The caller's list still has its one line. This differs from a socket error, whose lines
        // are appended to the caller's list itself.
        EXPECT_EQ(details->Count(), 1);
        break;
    }
    }
}

TEST(TQuonEvaluatorTest, SocketErrorDetailsDescribeTheFailedCallsOwnConnection)
{
    // Neither address names a port, so the expected 443 and 80 follow from the scheme. Error
    // number 0 means there is no number to show: the first line is then the bare message, without
    // "Socket error 0: ".
    const struct {
        TWapiMethod Method;
        const char* Url;
        int ErrorNumber;
        QStringList Lines;
    } cases[] = {
        {wmGet, "https://files.example/dl/Setup.exe", 104,
            {"Socket error 104: Connection reset by peer", "Protocol: HTTPS", "Host: files.example", "Port: 443",
                "Method: GET"}},
        {wmPost, "http://brumo.example/sk/api/GetProducts", 0,
            {"Connection reset by peer", "Protocol: HTTP", "Host: brumo.example", "Port: 80", "Method: POST"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Url);
        const Ref<YWapiRequest> request
            = TWapiRequest::Create(c.Method, QString::fromUtf8(c.Url), TWapiConfig::Create(), kRequestId);
        // Starts empty, so the joined text consists of nothing but the lines the evaluator
        // appended.
        const Ref<YVellStringList> details = TVellStringList::Create();
        const Ref<YVellObject> result = Evaluate(TWapiOutcome::CreateSocketError(c.ErrorNumber,
                                                     QStringLiteral("Connection reset by peer"), request, details),
            rkBinaryData);

        Ref<YQuonFriendlyError> error;
        ASSERT_TRUE(result && result->Supporting(error)) << result->Info().toStdString();
        EXPECT_EQ(error->TechDetails()->JoinedBy("\n"), c.Lines.join("\n"));
    }
}

TEST(TQuonEvaluatorTest, BinaryDataIsTheResponsesContentAndCancellationTheSharedMarker)
{
    // The length is given because the data contains a zero byte; without it the array would end
    // after "MZ", with 2 bytes instead of 4.
    const Ref<YWapiResponse> response = Response(200, QByteArray("MZ\0\x01", 4));
    const Ref<YVellObject> content
        = Evaluate(TWapiOutcome::CreateSuccessfulResponse(response, Request(), CallDetails()), rkBinaryData);
    // Identity, not equal bytes: the content object of the response is handed on without a copy.
    EXPECT_TRUE(content && content->IsIdentical(response->Content().Get()));

    // Not JSON, even when the bytes would read as JSON.
    const Ref<YWapiResponse> json = Response(200, R"({"Error":null})");
    // As a JSON reply this same body would be a bad reply, as a row of the table above shows, so
    // getting the content back proves that it was not parsed.
    EXPECT_TRUE(Evaluate(TWapiOutcome::CreateSuccessfulResponse(json, Request(), CallDetails()), rkBinaryData)
                    ->IsIdentical(json->Content().Get()));

    const Ref<YVellObject> canceled
        = Evaluate(TWapiOutcome::CreateCallCanceled(Request(), CallDetails()), rkBinaryData);
    EXPECT_TRUE(canceled && canceled->Supporting<YQuonCallCanceled>());
    // There is one marker for all canceled calls, so the result can also be recognized by
    // identity.
    EXPECT_TRUE(canceled->IsIdentical(TQuonCallCanceled::Shared().Get()));
}

TEST(TQuonEvaluatorTest, PostProcessLogsTheResultUnderTheEvaluatorAndTheRequestId)
{
    // Has to exist before the evaluation, or the line would be written before anything captures
    // it.
    TTestLogCapture log(QuonLog(), llInfo);
    const Ref<YVellObject> result
        = Evaluate(TWapiOutcome::CreateSuccessfulResponse(Response(200, R"({"A":1})"), Request()), rkJsonReply);

    // The whole list is compared, so a second captured line would fail the test as well as a wrong
    // one.
    EXPECT_EQ(log.Lines(), QStringList({"I TQuonEvaluator(GetProducts): Result=" + result->Info()}));
}

TEST(TQuonEvaluatorTest, PostProcessFailsTheAssertionForAResultTheResponseKindDoesNotAllow)
{
    // A JSON call has no progress callback and cannot be canceled.
    EXPECT_TRUE(FailsAssertion([] { Evaluate(TWapiOutcome::CreateCallCanceled(Request()), rkJsonReply); }));

    // PostProcess is called directly from here on, which allows results to be passed in that do
    // not fit the evaluator's kind.
    const Ref<YWapiEvaluator> binary = TQuonEvaluator::Create(rkBinaryData, qbCZ);
    const Ref<YWapiEvaluator> json = TQuonEvaluator::Create(rkJsonReply, qbCZ);
    const Ref<YVellStringList> details = CallDetails();
    EXPECT_TRUE(FailsAssertion([&] { binary->PostProcess(nullptr, Request(), details); }));
    EXPECT_TRUE(FailsAssertion([&] { json->PostProcess(TVellData::Create(), Request(), details); }));
    // The other evaluator merely serves as an object that is neither data nor a cancellation.
    EXPECT_TRUE(FailsAssertion([&] { binary->PostProcess(json, Request(), details); }));
    // The counterpart to the failures above: with the same kind of request and the same details,
    // empty data passes, so it was the result that failed the assertion and not the other
    // arguments.
    EXPECT_FALSE(FailsAssertion([&] { binary->PostProcess(TVellData::Create(), Request(), details); }));
}
