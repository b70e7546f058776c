/*
 * Runs whole web calls against servers started inside the test process and checks three things:
 * the outcome, the answer that was kept and the lines that were logged. A test registers its
 * routes, starts the server, has its CA trusted where https needs it, and hands a request to
 * Execute, which returns once the call has ended. TestHttpsServer answers through httplib, while
 * RawHttpServer sends the bytes as the test spells them, which allows answers that are cut short,
 * stalled or unusual. What the handlers and progress callbacks leave behind is compared after
 * that, mostly case by case from a table.
 */
#include "RawHttpServer.h"
#include "TWapiHeaders.h"
#include "TestLogCapture.h"
#include "TestProxy.h"
#include "WebCallTesting.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <future>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// One call of the progress callback, kept so that the whole sequence can be checked after Execute
// has returned. Total and Done count body bytes in the direction of Flow: a body of "twelve bytes"
// gives a Total of 12.
struct TReport {
    TWapiDataFlow Flow;
    qint64 Total;
    qint64 Done;
};

} // namespace

// A chain of redirects on one server: /hop/N answers 302 to /hop/N-1, /hop/0 the content.
TEST_F(WebCallTest, FollowsTenRedirectsAndRefusesTheEleventh)
{
    TestHttpsServer server;
    // Index 0 of the matches is the whole path, index 1 the number in it. Since each answer lowers
    // that number by one, /hop/11 reaches /hop/0 after exactly eleven redirects.
    server.Server().Get(R"(/hop/(\d+))", [](const httplib::Request& aRequest, httplib::Response& rResponse) {
        const int remaining = std::stoi(aRequest.matches[1]);
        if (remaining == 0)
            rResponse.set_content("end", "text/plain");
        else
            rResponse.set_redirect("/hop/" + std::to_string(remaining - 1));
    });
    server.Start();
    Trust(server);

    struct TCase {
        int Redirects;
        TWapiOutcomeType Expected;
    };
    for (const TCase& c : {TCase{10, otSuccessHttpResponse}, TCase{11, otRedirectLimitExceededError}}) {
        SCOPED_TRACE(c.Redirects);
        TTestLogCapture log(WapiLog(), llInfo);
        const Ref<YWapiOutcome> outcome
            = Execute(Request(wmGet, server.Url(QStringLiteral("/hop/%1").arg(c.Redirects))));
        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        const QStringList lines = log.Lines();
        // The redirect that breaks the limit is logged as well: starting from /hop/11, entry
        // Redirect(11) names /hop/0 and the error comes after it. Both cases therefore expect as
        // many entries as there are redirects.
        EXPECT_EQ(Containing(lines, QStringLiteral("HTTP: Redirect(")).size(), c.Redirects);
        const QString last = QStringLiteral("I TWapiWebCall(test): HTTP: Redirect(%1) GET: %2")
                                 .arg(c.Redirects)
                                 .arg(server.Url(QStringLiteral("/hop/0")));
        // indexOf gives -1 when the line is missing, and the line before it is read next, so the
        // position has to be above 0 before the test may go on.
        const qsizetype at = lines.indexOf(last);
        ASSERT_GT(at, 0) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines[at - 1], QStringLiteral("I separator"));
        if (c.Expected == otSuccessHttpResponse)
            EXPECT_EQ(Body(outcome), "end");
        else
            EXPECT_EQ(lines.mid(at + 1, 2),
                QStringList({QStringLiteral("W separator"),
                    QStringLiteral(
                        "W TWapiWebCall(test): ERROR: ERedirectLimitExceeded: Max redirect count (10) exceeded")}));
    }
}

// A 303 turns the POST into a GET without a body, while 307 and 301 send the POST and its payload
// again. The 301 case matters because libcurl, unless told otherwise, changes a POST into a GET
// there.
TEST_F(WebCallTest, RedirectRepeatsMethodAndBodyExceptAfter303)
{
    TestHttpsServer server;
    // The path carries the status to answer with, so one route serves the three cases.
    server.Server().Post(R"(/moved/(\d+))", [](const httplib::Request& aRequest, httplib::Response& rResponse) {
        rResponse.set_redirect("/landing", std::stoi(aRequest.matches[1]));
    });
    TLastRequest landed;
    RecordRequests(server.Server(), "/landing", landed, "landed");
    server.Start();
    Trust(server);

    struct TCase {
        int Status;
        std::string Method;
        std::string Body;
    };
    for (const TCase& c : {TCase{303, "GET", ""}, TCase{307, "POST", "payload"}, TCase{301, "POST", "payload"}}) {
        SCOPED_TRACE(c.Status);
        TTestLogCapture log(WapiLog(), llInfo);
        const Ref<YWapiOutcome> outcome
            = Execute(Request(wmPost, server.Url(QStringLiteral("/moved/%1").arg(c.Status)), "payload"));
        EXPECT_EQ(TypeOf(outcome), Name(otSuccessHttpResponse));
        EXPECT_EQ(landed.Method, c.Method);
        EXPECT_EQ(landed.Body, c.Body);
        // The entry names the method used after the redirect, so for 303 it reads "Redirect(1)
        // GET" although the call began as a POST.
        EXPECT_EQ(
            Containing(log.Lines(), QStringLiteral("HTTP: Redirect(1) %1: ").arg(QString::fromStdString(c.Method)))
                .size(),
            1);
    }
}

// A request that began over https never continues in clear: a redirect to http ends the call before
// anything goes to the http address, while one to https is followed.
TEST_F(WebCallTest, RedirectFromHttpsToHttpIsRefusedBeforeAnythingIsSent)
{
    // This server really listens and records, so a request sent in clear would show up in
    // plainLanded instead of ending as a refused connection.
    TestHttpServer plain;
    TLastRequest plainLanded;
    RecordRequests(plain.Server(), "/landing", plainLanded, "plain");
    plain.Start();
    TestHttpsServer secure;
    TLastRequest secureLanded;
    RecordRequests(secure.Server(), "/landing", secureLanded, "secure");
    std::string target;
    // Captured by reference because the target changes from case to case; the loop sets it before
    // each call, and the handler reads it while that call runs.
    secure.Server().Post(R"(/moved/(\d+))", [&target](const httplib::Request& aRequest, httplib::Response& rResponse) {
        rResponse.set_redirect(target, std::stoi(aRequest.matches[1]));
    });
    secure.Start();
    Trust(secure);

    struct TCase {
        QString Target;
        int Status;
        TWapiOutcomeType Expected;
    };
    // A 307 would repeat the password and a 303 would drop it, yet both must be refused: the
    // change of scheme decides, not what would be sent. The last case shows that the same 307 is
    // followed when it stays on https.
    const TCase cases[] = {
        {plain.Url(QStringLiteral("/landing")), 307, otSslError},
        {plain.Url(QStringLiteral("/landing")), 303, otSslError},
        {secure.Url(QStringLiteral("/landing")), 307, otSuccessHttpResponse},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Target + u' ' + QString::number(c.Status)).toStdString());
        target = c.Target.toStdString();
        // The records outlive a case, so they are emptied first. An empty plainLanded.Method after
        // the call then means that this call sent nothing to the plain server.
        plainLanded = {};
        secureLanded = {};
        TTestLogCapture log(WapiLog(), llInfo);
        const Ref<YWapiOutcome> outcome
            = Execute(Request(wmPost, secure.Url(QStringLiteral("/moved/%1").arg(c.Status)), "Password=x"));

        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        EXPECT_EQ(plainLanded.Method, "");
        // Comparing with a list of one entry checks the wording and also that the refusal is
        // logged only once.
        if (c.Expected == otSslError) {
            EXPECT_EQ(Containing(log.Lines(), QStringLiteral("ERROR: EInsecureRedirect: ")),
                QStringList(u"W TWapiWebCall(test): ERROR: EInsecureRedirect: Redirect from https to http refused: "_qs
                    + c.Target));
        } else {
            EXPECT_EQ(secureLanded.Body, "Password=x");
            EXPECT_EQ(Body(outcome), "secure");
        }
    }
}

// An error status is a completed exchange: its body is received, nothing is retried, no exception.
TEST_F(WebCallTest, HttpErrorStatusIsACompletedExchangeWithItsBody)
{
    TestHttpsServer server;
    // Atomic because httplib runs the handler on a server thread. It is set back to 0 for each
    // case, so a repeated request would show as 2.
    std::atomic<int> requests{0};
    server.Server().Get(R"(/status/(\d+))", [&](const httplib::Request& aRequest, httplib::Response& rResponse) {
        ++requests;
        rResponse.status = std::stoi(aRequest.matches[1]);
        // HTTP requires a 401 answer to carry a challenge that names the scheme.
        if (rResponse.status == 401)
            rResponse.set_header("WWW-Authenticate", R"(Basic realm="brumo")");
        rResponse.set_content("<html><body>Not here</body></html>", "text/html");
    });
    server.Start();
    Trust(server);

    struct TCase {
        int Status;
        QString Text;
        TWapiOutcomeType Expected;
    };
    // The 401 has an outcome type of its own; 404 and 500 share the general one. The texts are the
    // standard reason phrases, which httplib adds for the status set by the handler.
    const TCase cases[] = {
        {404, QStringLiteral("Not Found"), otHttpError},
        {401, QStringLiteral("Unauthorized"), otHttpAuthorizationError},
        {500, QStringLiteral("Internal Server Error"), otHttpError},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Status);
        requests = 0;
        TTestLogCapture log(WapiLog(), llInfo);
        const Ref<YWapiOutcome> outcome
            = Execute(Request(wmGet, server.Url(QStringLiteral("/status/%1").arg(c.Status))));

        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        const Ref<YWapiResponse> response = Details(outcome)->Response();
        EXPECT_EQ(response->Status()->Code(), c.Status);
        EXPECT_EQ(response->Status()->Text(), c.Text);
        EXPECT_EQ(response->Content()->Bytes(), "<html><body>Not here</body></html>");
        EXPECT_EQ(response->ContentType().Mime, QStringLiteral("text/html"));
        EXPECT_EQ(response->Id(), QStringLiteral("test"));
        EXPECT_EQ(requests, 1);
        // Even a 500 leaves no ERROR entry, and the closing Outcome entry is still the last one.
        EXPECT_TRUE(Containing(log.Lines(), QStringLiteral("ERROR:")).isEmpty());
        EXPECT_EQ(log.Lines().last(), QStringLiteral("N TWapiWebCall(test): Outcome=%1").arg(outcome->Info()));
    }
}

// A connection that closes before the announced length, or before the last chunk, is a completed
// exchange that lost bytes, whatever the status and encoding; an answer to HEAD has no body to lose.
TEST_F(WebCallTest, BodyCutShortIsJudgedByStatusEncodingAndMethod)
{
    // Its length appears in the chunked answers as 258, since chunk sizes are hexadecimal: 2*256 +
    // 5*16 + 8 = 600.
    const QByteArray part(600, 'x');
    struct TCase {
        const char* Name;
        TWapiMethod Method;
        QByteArray Answer;
        TWapiOutcomeType Expected;
        int Received;
    };
    // The 206 and gzip answers must end as a mismatch here, although
    // TWapiWebCall::HasContentLengthMismatch returns false for such headers. The verdict on a cut
    // connection therefore can't rest on that function alone. The two chunked cases differ only in
    // the closing "0" chunk, which is what makes a chunked body whole.
    const TCase cases[] = {
        {"200", wmGet, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + part, otContentLengthMismatch, 600},
        {"206", wmGet,
            "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-999/5000\r\nContent-Length: 1000\r\n\r\n" + part,
            otContentLengthMismatch, 600},
        {"chunked", wmGet, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n258\r\n" + part + "\r\n",
            otContentLengthMismatch, 600},
        {"content-encoded", wmGet,
            "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 1000\r\n\r\n" + part,
            otContentLengthMismatch, 600},
        {"chunked and whole", wmGet,
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n258\r\n" + part + "\r\n0\r\n\r\n",
            otSuccessHttpResponse, 600},
        {"HEAD", wmHead, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", otSuccessHttpResponse, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RawHttpServer server(c.Answer);
        const Ref<YWapiOutcome> outcome = Execute(Request(c.Method, server.Url(QStringLiteral("/file"))));
        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        // The bytes that did arrive stay in the response even when the outcome is an error. For
        // the gzip case the size is that of the raw bytes, without decompression.
        EXPECT_EQ(Details(outcome)->Response()->Content()->Size(), c.Received);
    }
}

// A connection that is lost before any byte of the answer, as a kept-alive one the server has
// closed, is tried once more on a new connection, a POST with its body too; a second loss ends the call.
TEST_F(WebCallTest, ConnectionLostBeforeTheAnswerIsTriedOnceMore)
{
    const struct {
        const char* Name;
        // Of the requests the server receives, the ones it closes without an answer.
        int Closed;
        TWapiOutcomeType Expected;
        int Requests;
    } cases[] = {
        {"first one lost", 1, otSuccessHttpResponse, 2},
        // A connection lost is a socket's fault, which a download tries again.
        {"both lost", 2, otSocketError, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Requests are numbered from 1. With Closed = 1 the first gets the empty answer, which
        // closes the connection, and the second gets "ok"; with Closed = 2 both are lost.
        RawHttpServer server([&](const QByteArray&, int aNumber) {
            return aNumber <= c.Closed ? QByteArray() : QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        });

        const Ref<YWapiOutcome> outcome
            = Execute(Request(wmPost, server.Url(QStringLiteral("/login")), R"({"UserId":"u"})"));

        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        // Two requests in both cases: the second attempt is made, and when it is lost too there is
        // no third.
        EXPECT_EQ(server.RequestCount(), c.Requests);
        EXPECT_TRUE(server.LastRequest().startsWith("POST /login ")) << server.LastRequest().toStdString();
    }
}

// The status line has no reason text, and the text stays empty instead of being filled with the
// usual "OK". Of a header sent twice the first value is kept, and lookup ignores case. The header
// without a value is not kept, so four header lines leave two entries.
TEST_F(WebCallTest, StatusAndHeadersAreTakenAsReceived)
{
    RawHttpServer server(
        "HTTP/1.1 200\r\nX-Twice: first\r\nx-twice: second\r\nX-Empty:\r\nContent-Length: 2\r\n\r\nok");

    const Ref<YWapiOutcome> outcome = Execute(Request(wmGet, server.Url(QStringLiteral("/"))));

    ASSERT_EQ(TypeOf(outcome), Name(otSuccessHttpResponse));
    const Ref<YWapiResponse> response = Details(outcome)->Response();
    EXPECT_EQ(response->Status()->Code(), 200);
    EXPECT_EQ(response->Status()->Text(), QString());
    EXPECT_EQ(response->Headers()->Items(QStringLiteral("X-TWICE")), QStringLiteral("first"));
    EXPECT_EQ(response->Headers()->GetSupported<YVellImmutableDictionary>()->Count(), 2); // X-Twice, Content-Length
    EXPECT_EQ(response->Content()->Bytes(), "ok");
}

// Each case sets the extra CA on a configuration made for it, so no trust carries over from the
// case before.
TEST_F(WebCallTest, ServerCertificateIsVerifiedAgainstTheTrustedCas)
{
    TestHttpsServer server;
    server.Server().Get(
        "/", [](const httplib::Request&, httplib::Response& rResponse) { rResponse.set_content("ok", "text/plain"); });
    server.Start();
    // Never started: only its CA file is needed, as a real CA that did not sign the certificate of
    // the other server.
    TestHttpsServer stranger;

    struct TCase {
        const char* Name;
        QString ExtraCa;
        TWapiOutcomeType Expected;
    };
    const TCase cases[] = {
        {"the server's CA", server.CaCertificatePath(), otSuccessHttpResponse},
        {"another CA", stranger.CaCertificatePath(), otSslError},
        {"the system's store alone", QString(), otSslError},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<YWapiConfig> config = DirectConfig();
        config->SetExtraCaFile(c.ExtraCa);
        TTestLogCapture log(WapiLog(), llInfo);
        const Ref<YWapiOutcome> outcome = Execute(Request(wmGet, server.Url(QStringLiteral("/")), {}, config));
        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        const QStringList certificates = Containing(log.Lines(), QStringLiteral("SSL: VerifyPeer: Certificate: "));
        // The certificate is logged once whether or not it is accepted, so a refused one can be
        // identified from the log. The assertion also guards the access to the first entry below.
        ASSERT_EQ(certificates.size(), 1) << log.Lines().join(u'\n').toStdString();
        // Only the CN parts are fixed; other name fields may stand around them, and of the serial
        // number just the hexadecimal form is checked.
        EXPECT_TRUE(QRegularExpression(
            QStringLiteral(
                R"(^I TWapiWebCall\(test\): SSL: VerifyPeer: Certificate: Subject="[^"]*CN=localhost[^"]*", Issuer="[^"]*CN=Zbernik Test CA[^"]*", Serial=[0-9A-F]+$)"))
                        .match(certificates[0])
                        .hasMatch())
            << certificates[0].toStdString();
        if (c.Expected == otSslError) {
            EXPECT_EQ(Details(outcome)->ExceptionName(), QStringLiteral("ECurlSslError"));
            EXPECT_TRUE(Details(outcome)->ErrorMessage().contains(QStringLiteral("certificate")))
                << Details(outcome)->ErrorMessage().toStdString();
        }
    }
}

// What a call trusts comes with its own request: two calls at the same time, one trusting the
// server's CA and one not, each end as their own configuration says.
TEST_F(WebCallTest, CallsOfDifferentConfigurationsTrustIndependently)
{
    TestHttpsServer server;
    server.Server().Get(
        "/", [](const httplib::Request&, httplib::Response& rResponse) { rResponse.set_content("ok", "text/plain"); });
    server.Start();
    Trust(server);
    const Ref<YWapiConfig> distrusting = DirectConfig();
    // An empty path leaves this configuration without an extra CA, so the test server's
    // certificate has nothing to be verified against but the system's store.
    distrusting->SetExtraCaFile(QString());
    const Ref<YWapiRequest> trusting = Request(wmGet, server.Url(QStringLiteral("/")));
    const Ref<YWapiRequest> refused = Request(wmGet, server.Url(QStringLiteral("/")), {}, distrusting);

    // launch::async gives each call a thread of its own. The default policy may defer a call until
    // get(), and the two would then run one after the other instead of side by side.
    auto first = std::async(std::launch::async, [&] { return Execute(trusting); });
    auto second = std::async(std::launch::async, [&] { return Execute(refused); });
    EXPECT_EQ(TypeOf(first.get()), Name(otSuccessHttpResponse));
    EXPECT_EQ(TypeOf(second.get()), Name(otSslError));
}

// Nothing listens on the port, so the system answers at once. The outcome must keep the system's
// own error number, ECONNREFUSED, and not just a libcurl code.
TEST_F(WebCallTest, RefusedConnectionIsASocketErrorWithTheSystemsNumber)
{
    const Ref<YWapiOutcome> outcome
        = Execute(Request(wmGet, QStringLiteral("http://127.0.0.1:%1/").arg(FreeLoopbackPort())));

    ASSERT_EQ(TypeOf(outcome), Name(otSocketError));
    EXPECT_EQ(Details(outcome)->ErrorNumber(), ECONNREFUSED);
    EXPECT_TRUE(Details(outcome)->ErrorMessage().contains(QStringLiteral("Connection refused")))
        << Details(outcome)->ErrorMessage().toStdString();
}

namespace {

// A listener whose queue of connections is full: the system drops further connection attempts, so
// they stay unanswered.
class FullBacklogListener
{
public:
    // The port is known only after fListener has been initialised, so the clients are connected in
    // the body, which runs after the initialisers.
    FullBacklogListener()
        : fListener(ListenOnLoopback(0, fPort))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(fPort));
        // Non-blocking sockets let connect return at once; a blocking one would hold up the
        // constructor as soon as the queue is full. Nothing here accepts the connections, so they
        // keep their places in the queue.
        for (int& client : fClients) {
            client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~FullBacklogListener()
    {
        // The clients stay open for the whole life of the object, since the queue has to remain
        // full while a test tries to connect.
        for (const int client : fClients)
            close(client);
        close(fListener);
    }

    int Port() const { return fPort; }

private:
    // Must stay declared before fListener: members are initialised in the order of declaration, so
    // the 0 is stored first and the call that initialises fListener then fills in the port. The
    // other way round, the 0 would overwrite it.
    int fPort = 0;
    const int fListener;
    int fClients[3] = {-1, -1, -1};
};

} // namespace

// The attempt is neither accepted nor refused, so the connect limit of 500 ms has to end the call,
// as a timeout and not as the socket error that a closed port gives.
TEST_F(WebCallTest, ConnectionNotMadeInTimeIsATimeOut)
{
    FullBacklogListener listener;
    const Ref<YWapiConfig> config = DirectConfig();
    // Only ConnectMs is named; the other timeouts keep the defaults of their type.
    config->SetTimeouts({.ConnectMs = 500});
    TTestLogCapture log(WapiLog(), llInfo);

    const Ref<YWapiOutcome> outcome
        = Execute(Request(wmGet, QStringLiteral("http://127.0.0.1:%1/").arg(listener.Port()), {}, config));

    EXPECT_EQ(TypeOf(outcome), Name(otTimeoutError));
    EXPECT_EQ(Containing(log.Lines(), QStringLiteral("W TWapiWebCall(test): ERROR: ECurlTimeout: ")).size(), 1)
        << log.Lines().join(u'\n').toStdString();
}

// The server sends the head and ten bytes of a thousand, then nothing: only the progress calls that
// libcurl makes while it waits can see the cancel, or the low-speed limit ends the call. A body
// going into a file leaves no partial file.
TEST_F(WebCallTest, StalledDownloadEndsByCancelOrTimeOut)
{
    struct TCase {
        const char* Name;
        bool Cancel;
        bool IntoFile;
        TWapiOutcomeType Expected;
    };
    const TCase cases[] = {{"cancel", true, false, otCallCanceled}, {"low speed", false, false, otTimeoutError},
        {"cancel, into a file", true, true, otCallCanceled}, {"low speed, into a file", false, true, otTimeoutError}};
    const QTemporaryDir folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<YWapiConfig> config = DirectConfig();
        // The low-speed limit is set only where it is expected to end the call, so that in the
        // cancel cases the cancel gets there first.
        if (!c.Cancel)
            config->SetTimeouts({.LowSpeedSeconds = 1});
        // The connection has to stay open after the ten bytes: a close would end the call as a
        // body cut short, not as a cancel or a timeout.
        RawHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789", true);
        const Ref<YWapiRequest> request = Request(wmGet, server.Url(QStringLiteral("/stall")), {}, config);
        const QString path = c.IntoFile ? folder.filePath(QStringLiteral("body")) : QString();
        request->SetBodyFilePath(path);
        // Both are shared between this thread and the one that runs the call with its callback,
        // hence atomic.
        std::atomic<qint64> received{0};
        std::atomic<bool> cancel{false};
        auto call = std::async(std::launch::async, [&] {
            return Execute(request, [&](TWapiDataFlow aFlow, qint64, qint64 aDone, bool& rCancel) {
                if (aFlow == dfReceiving)
                    received = aDone;
                rCancel = cancel;
            });
        });
        // One limit of 20 seconds covers both the wait for the ten bytes and the wait for the end
        // of the call.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (received < 10 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(received, 10);
        // Seeing the ten bytes on disk during the call gives the later check its meaning: the file
        // did exist and was removed, rather than never having been created.
        if (c.IntoFile) {
            EXPECT_EQ(QFileInfo(path).size(), 10);
        }
        // The callback copies this into rCancel at its next report. In the low-speed cases it
        // stays false.
        cancel = c.Cancel;
        ASSERT_EQ(call.wait_until(deadline), std::future_status::ready);
        EXPECT_EQ(TypeOf(call.get()), Name(c.Expected));
        if (c.IntoFile) {
            EXPECT_FALSE(QFileInfo::exists(path));
        }
    }
}

// Whatever the progress callback does to stop the call, on its very first report, ends it.
TEST_F(WebCallTest, ProgressCallbackCanEndTheCallAtItsFirstReport)
{
    TestHttpsServer server;
    // Set on a server thread and read here after the call, to show whether the request ever
    // arrived.
    std::atomic<bool> reached{false};
    server.Server().Post("/", [&](const httplib::Request&, httplib::Response& rResponse) {
        reached = true;
        rResponse.set_content("ok", "text/plain");
    });
    server.Start();
    Trust(server);

    struct TCase {
        const char* Name;
        std::function<void(bool&)> Act;
        TWapiOutcomeType Expected;
        QString ExceptionName;
        QString Message;
    };
    // Cancelling has its own outcome type, while an exception of either kind becomes a general
    // error that keeps the exception's name. In the message each line break, "\r\n" or "\n",
    // becomes one space, so the log entry stays on one line.
    const TCase cases[] = {
        {"cancel", [](bool& rCancel) { rCancel = true; }, otCallCanceled, QStringLiteral("ECallCanceled"),
            QStringLiteral("WapiWebCall canceled")},
        {"library error", [](bool&) { throw EVellError(QStringLiteral("Out of\r\nluck\nhere")); }, otGeneralError,
            QStringLiteral("EVellError"), QStringLiteral("Out of luck here")},
        {"standard error", [](bool&) { throw std::runtime_error("bad"); }, otGeneralError,
            QStringLiteral("std::runtime_error"), QStringLiteral("bad")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        reached = false;
        QList<TReport> reports;
        TTestLogCapture log(WapiLog(), llInfo);
        const Ref<YWapiOutcome> outcome = Execute(Request(wmPost, server.Url(QStringLiteral("/")), "twelve bytes"),
            [&](TWapiDataFlow aFlow, qint64 aTotal, qint64 aDone, bool& rCancel) {
                reports += TReport{aFlow, aTotal, aDone};
                c.Act(rCancel);
            });
        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        // One report only: after the callback has asked to stop or thrown, it is not called again.
        // That report comes with 0 of 12 bytes done, and the handler is never reached.
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0].Flow, dfSending);
        EXPECT_EQ(reports[0].Total, 12);
        EXPECT_EQ(reports[0].Done, 0);
        EXPECT_FALSE(reached);
        const QString error = QStringLiteral("W TWapiWebCall(test): ERROR: %1: %2").arg(c.ExceptionName, c.Message);
        EXPECT_TRUE(log.Lines().contains(error)) << log.Lines().join(u'\n').toStdString();
        if (c.Expected == otGeneralError) {
            EXPECT_EQ(Details(outcome)->ExceptionName(), c.ExceptionName);
            EXPECT_EQ(Details(outcome)->ErrorMessage(), c.Message);
        }
    }
}

// Follows one POST of 5000 bytes that is answered with 300000, so that the two directions can be
// told apart by their totals.
TEST_F(WebCallTest, ProgressReportsEachDirectionFromZeroToItsTotal)
{
    TestHttpsServer server;
    server.Server().Post("/", [](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.set_content(std::string(300000, 'r'), "application/octet-stream");
    });
    server.Start();
    Trust(server);
    QList<TReport> reports;

    const Ref<YWapiOutcome> outcome = Execute(Request(wmPost, server.Url(QStringLiteral("/")), QByteArray(5000, 's')),
        [&](TWapiDataFlow aFlow, qint64 aTotal, qint64 aDone, bool&) {
            reports += TReport{aFlow, aTotal, aDone};
        });

    ASSERT_EQ(TypeOf(outcome), Name(otSuccessHttpResponse));
    // Checked first because first() and last() below need a list that isn't empty, and each
    // direction must report at least once.
    ASSERT_GE(reports.size(), 2);
    EXPECT_EQ(reports.first().Flow, dfSending);
    EXPECT_EQ(reports.first().Total, 5000);
    EXPECT_EQ(reports.first().Done, 0);
    // The first report of receiving must already know the full total while its count is still 0.
    const auto receiving
        = std::find_if(reports.begin(), reports.end(), [](const TReport& r) { return r.Flow == dfReceiving; });
    ASSERT_NE(receiving, reports.end());
    EXPECT_EQ(receiving->Total, 300000);
    EXPECT_EQ(receiving->Done, 0);
    // Within a direction the count only grows; the request's direction never comes back.
    for (qsizetype i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].Total, reports[i].Flow == dfSending ? 5000 : 300000);
        EXPECT_LE(reports[i].Done, reports[i].Total);
        // Done may fall only where the direction changes, for example from 5000 sent to 0
        // received, and such a change may only lead to receiving. The first report has nothing
        // before it to compare with.
        if (i > 0 && reports[i].Flow == reports[i - 1].Flow) {
            EXPECT_GE(reports[i].Done, reports[i - 1].Done);
        } else if (i > 0) {
            EXPECT_EQ(reports[i].Flow, dfReceiving);
        }
    }
    EXPECT_EQ(reports.last().Flow, dfReceiving);
    EXPECT_EQ(reports.last().Done, 300000);
}
