/*
 * Checks what a web call writes to its log, and two static helpers of TWapiWebCall, one that masks
 * credentials and one that judges the body length. The fixture starts an https server with a login
 * route before each test, and Login sends it a request with secrets both in a header and in the
 * JSON body. The same login is logged at llDebug, where the traffic appears with the secrets
 * masked, and at llInfo, where no traffic may appear. The helpers are tested directly with tables,
 * without a server.
 */
#include "TTestWapiAuthorization.h"
#include "TVellString.h"
#include "TWapiHeaders.h"
#include "TestLogCapture.h"
#include "WebCallTesting.h"

#include <QRegularExpression>

namespace {

// The password value is one of the strings that must not turn up in the log, so a changed value
// has to be changed in that check too.
const QByteArray kLogin = R"({"UserId":"demo","Password":"secret"})";

// Blocks of the trace: the entries after "HTTP: Sended" or "HTTP: Received".
QStringList Blocks(const QStringList& aLines, const QString& anEnd)
{
    // A block is one log entry even though it holds several lines of traffic: its line breaks stay
    // inside the string, so filtering by the heading brings the traffic along.
    return aLines.filter(QStringLiteral("TWapiWebCall(test): HTTP: %1 Size=").arg(anEnd));
}

} // namespace

class WebCallTraceTest : public WebCallTest
{
protected:
    void SetUp() override
    {
        // The route is registered before the server starts, and the server's CA is trusted last.
        // The answer is JSON without a password, so it should reach the trace unchanged.
        fServer.Server().Post("/login", [](const httplib::Request&, httplib::Response& rResponse) {
            rResponse.set_content(R"({"Welcome":"demo"})", "application/json");
        });
        fServer.Start();
        Trust(fServer);
    }

    // A login with server credentials and a JSON body that holds a password.
    Ref<YWapiOutcome> Login()
    {
        const Ref<YWapiRequest> request = TWapiRequest::Create(wmPost, fServer.Url(QStringLiteral("/login")),
            QStringLiteral("application/json"), TVellData::CopiedFrom(kLogin), DirectConfig(), QStringLiteral("test"));
        request->SetAuthorization(TTestWapiAuthorization::Create(QStringLiteral("user"), QStringLiteral("hunter2")));
        return Execute(request);
    }

    // A member, because the tests build their expected addresses from it and it has to run for as
    // long as they make calls. Googletest creates a new fixture, and so a new server, for each
    // test.
    TestHttpsServer fServer;
};

TEST_F(WebCallTraceTest, AboveInfoTheTraceHoldsTheTrafficWithCredentialsMasked)
{
    TTestLogCapture log(WapiLog(), llDebug);

    ASSERT_EQ(TypeOf(Login()), Name(otSuccessHttpResponse));

    const QStringList lines = log.Lines();
    const QString all = lines.join(u'\n');
    // The search covers all captured entries and not just the traffic blocks, so a secret in any
    // other message fails the test as well.
    for (const char* secret : {"secret", "hunter2", "dXNlcjpodW50ZXIy"})
        EXPECT_FALSE(all.contains(QLatin1String(secret))) << secret;
    const QStringList sent = Blocks(lines, QStringLiteral("Sended"));
    ASSERT_FALSE(sent.isEmpty()) << all.toStdString();
    // The blocks are joined because head and body may be logged as separate entries.
    const QString request = sent.join(u'\n');
    EXPECT_TRUE(request.contains(QStringLiteral("POST /login HTTP/1.1\r\n")));
    // The 22 stars keep the length of the value: 6 characters for "Basic " and 16 for the Base64
    // form of the 12 bytes "user:hunter2".
    EXPECT_TRUE(request.contains(QStringLiteral("\r\nAuthorization: %1\r\n").arg(QString(22, u'*'))))
        << request.toStdString();
    EXPECT_TRUE(request.contains(QStringLiteral(R"({"UserId":"demo","Password":"******"})"))) << request.toStdString();
    const QStringList received = Blocks(lines, QStringLiteral("Received"));
    ASSERT_FALSE(received.isEmpty());
    EXPECT_TRUE(received.first().contains(QStringLiteral("HTTP/1.1 200 OK\r\n")));
    EXPECT_TRUE(received.join(u'\n').contains(QStringLiteral(R"({"Welcome":"demo"})")));

    // Each block starts with its own entry after a separator at llInfo, and its end entry carries
    // the byte count.
    const qsizetype start = lines.indexOf(QStringLiteral("P TWapiWebCall(test): HTTP: Sending"));
    ASSERT_GT(start, 0);
    EXPECT_EQ(lines[start - 1], QStringLiteral("I separator"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^P TWapiWebCall\(test\): HTTP: Sended Size=\d+\r\nPOST )"))
                    .match(sent.first())
                    .hasMatch())
        << sent.first().toStdString();
}

TEST_F(WebCallTraceTest, AtInfoNothingOfTheTrafficIsLogged)
{
    TTestLogCapture log(WapiLog(), llInfo);

    ASSERT_EQ(TypeOf(Login()), Name(otSuccessHttpResponse));

    const QStringList lines = log.Lines();
    // "HTTP: S" matches both Sending and Sended, and "HTTP: R" matches Received. The
    // BasicAuthorization entry checked below matches neither and may stay, as it shows the user
    // name only.
    EXPECT_TRUE(lines.filter(QStringLiteral("HTTP: S")).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("HTTP: R")).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(0, 2),
        QStringList({QStringLiteral("N separator"),
            QStringLiteral("N TWapiWebCall(test): Execute Method=POST, Url=%1")
                .arg(fServer.Url(QStringLiteral("/login")))}));
    // The library's version and folder differ between systems, so only the form of this entry is
    // checked, while its neighbours are compared exactly.
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral(
            R"(^I TWapiWebCall\(test\): OpenSSL loaded \(libcrypto\.so[.\d]* from "/.+/libcrypto\.so[.\d]*"\)$)"))
                    .match(lines[2])
                    .hasMatch())
        << lines[2].toStdString();
    EXPECT_EQ(lines.mid(3, 2),
        QStringList({QStringLiteral("I TWapiWebCall(test): PROXY: not used"),
            QStringLiteral("I TWapiWebCall(test): HTTP: BasicAuthorization: UserName=user")}));
}

// The request's own headers follow libcurl's first lines in their enumeration order.
TEST_F(WebCallTraceTest, RequestHeadersGoOutInTheirOrder)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    for (const char* name : {"X-One", "X-Two", "X-Three", "X-Four", "X-Five"})
        headers->SetItems(QString::fromLatin1(name), QStringLiteral("v"));
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmPost, fServer.Url(QStringLiteral("/login")), headers,
        TVellData::CopiedFrom(kLogin), DirectConfig(), QStringLiteral("test"));
    TTestLogCapture log(WapiLog(), llDebug);

    ASSERT_EQ(TypeOf(Execute(request)), Name(otSuccessHttpResponse));

    const QString sent = Blocks(log.Lines(), QStringLiteral("Sended")).join(u'\n');
    // The search starts from the Host line, and each header must be found further on than the one
    // before. A missing header gives -1, which fails its own check and lets the following ones
    // still be compared.
    qsizetype previous = sent.indexOf(QStringLiteral("\r\nHost: "));
    ASSERT_GT(previous, 0);
    const Ref<YVellPairEnumerator> pairs = request->Headers()->PairEnumerator();
    QString name;
    QString value;
    while (pairs->Next(name, TVellString::Unwrapped, value, TVellString::Unwrapped)) {
        const qsizetype at = sent.indexOf(QStringLiteral("\r\n%1: %2\r\n").arg(name, value));
        EXPECT_GT(at, previous) << name.toStdString() << '\n' << sent.toStdString();
        previous = at;
    }
}

// Each masked character becomes one star, so the text keeps its length: "Basic dTpw" gives 10 and
// se\"cret, with its backslash, gives 8. Header names match in any case but only as a whole, so
// X-Authorization stays readable, and so does the key OldPassword. An unquoted number is masked
// too, and an empty password has nothing to mask.
TEST(WebCallMaskCredentialsTest, MasksEveryCredentialValueCharacterForCharacter)
{
    struct TCase {
        QString Traffic;
        QString Masked;
    };
    const TCase cases[] = {
        {QStringLiteral("GET / HTTP/1.1\r\nAuthorization: Basic dTpw\r\nHost: h\r\n"),
            QStringLiteral("GET / HTTP/1.1\r\nAuthorization: **********\r\nHost: h\r\n")},
        {QStringLiteral("CONNECT h:443 HTTP/1.1\r\nproxy-authorization:Basic QQ==\r\n"),
            QStringLiteral("CONNECT h:443 HTTP/1.1\r\nproxy-authorization:**********\r\n")},
        {QStringLiteral("X-Authorization: keep\r\nWWW-Authenticate: Basic realm=\"r\"\r\n"),
            QStringLiteral("X-Authorization: keep\r\nWWW-Authenticate: Basic realm=\"r\"\r\n")},
        {QStringLiteral(R"({"Password":"se\"cret","User":"u","OldPassword":"x"})"),
            QStringLiteral(R"({"Password":"********","User":"u","OldPassword":"x"})")},
        {QStringLiteral(R"([{"Password" : ""}, {"Password": "ab"}, {"Password":1234}])"),
            QStringLiteral(R"([{"Password" : ""}, {"Password": "**"}, {"Password":****}])")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TWapiWebCall::MaskCredentials(c.Traffic), c.Masked);
}

TEST(WebCallContentLengthTest, MismatchNeedsAnIdentityBodyOfAFullStatus)
{
    struct TCase {
        const char* Name;
        TWapiMethod Method;
        int Status;
        // Refers to pairs it does not own. Those written inside the initialiser of cases live as
        // long as that array; a TCase copied from a temporary would be left pointing at pairs that
        // are gone.
        std::initializer_list<std::pair<const char*, const char*>> Headers;
        qint64 Received;
        bool Mismatch;
    };
    // A length is compared only when it describes the received bytes directly, so HEAD, 204, 206,
    // compressed, chunked and byte-range answers never mismatch. The value 4294967896 is 2^32 +
    // 600: cut to 32 bits it would equal the 600 bytes received and hide the loss. " Identity "
    // shows that spaces and case in a header value are ignored.
    const TCase cases[] = {
        {"short", wmGet, 200, {{"Content-Length", "1000"}}, 600, true},
        {"long", wmGet, 203, {{"Content-Length", "1000"}}, 1001, true},
        {"complete", wmGet, 200, {{"Content-Length", "1000"}}, 1000, false},
        {"beyond 32 bits", wmGet, 200, {{"Content-Length", "4294967896"}}, 600, true},
        {"no length", wmGet, 200, {}, 600, false},
        {"unreadable length", wmGet, 200, {{"Content-Length", "many"}}, 600, false},
        {"HEAD", wmHead, 200, {{"Content-Length", "1000"}}, 0, false},
        {"no content status", wmGet, 204, {{"Content-Length", "1000"}}, 0, false},
        {"partial content", wmGet, 206, {{"Content-Length", "1000"}}, 600, false},
        {"identity", wmGet, 200, {{"Content-Length", "1000"}, {"Content-Encoding", " Identity "}}, 600, true},
        {"compressed", wmGet, 200, {{"Content-Length", "1000"}, {"Content-Encoding", "gzip"}}, 600, false},
        {"chunked", wmGet, 200, {{"Content-Length", "1000"}, {"Transfer-Encoding", "Chunked"}}, 600, false},
        {"byte ranges", wmGet, 200, {{"Content-Length", "1000"}, {"Content-Type", "Multipart/ByteRanges; boundary=x"}},
            600, false},
    };
    for (const TCase& c : cases) {
        const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
        for (const auto& [name, value] : c.Headers)
            headers->SetItems(QString::fromLatin1(name), QString::fromLatin1(value));
        EXPECT_EQ(TWapiWebCall::HasContentLengthMismatch(c.Method, c.Status, headers, c.Received), c.Mismatch)
            << c.Name;
    }
}
