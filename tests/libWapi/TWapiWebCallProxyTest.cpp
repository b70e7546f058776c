/*
 * Checks how a call uses its proxy: when credentials are sent, how a refusal is reported, and that
 * the routing object decides whether a proxy is used at all. The first test sends plain and
 * tunnelled requests through a proxy that demands credentials, and reads the call's own log to see
 * what went out first. The second sets misleading proxy variables around each call and tells from
 * the outcome which way it went.
 */
#include "TProxyAuthorization.h"
#include "TProxyConfig.h"
#include "TProxyCustomRouting.h"
#include "TProxySystemRouting.h"
#include "TestLogCapture.h"
#include "TestProxy.h"
#include "WebCallTesting.h"

#include <QtGlobal>
#include <optional>

namespace {

// Sets environment variables for its lifetime and puts the previous values back.
class ScopedEnvironment
{
public:
    // Each name may be given only once: a second entry would save the first one's new value and
    // put that back last.
    explicit ScopedEnvironment(std::initializer_list<std::pair<const char*, QByteArray>> aValues)
    {
        for (const auto& [name, value] : aValues) {
            // An unset variable is kept apart from one set to an empty value, so that the
            // destructor can unset it again.
            fPrevious.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qputenv(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : fPrevious)
            value ? qputenv(name, *value) : qunsetenv(name);
    }
    // A copy would put the old values back a second time, possibly over later changes.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointers to the names are kept, so the names have to outlive the object, as string
    // literals do.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> fPrevious;
};

// aConfig with aRouting and anAuthorization in place of its proxy configuration.
Ref<YWapiConfig> Routed(const Ref<YWapiConfig>& aConfig, const Ref<YProxyRouting>& aRouting,
    const Ref<YProxyAuthorization>& anAuthorization)
{
    // Changes the configuration passed in and returns the same object, so each call needs a
    // configuration of its own.
    aConfig->SetProxy(TProxyConfig::Create(aRouting, anAuthorization));
    return aConfig;
}

} // namespace

// The proxy demands Basic credentials. Given, they go with the very first request, the CONNECT of an
// HTTPS tunnel included, so the proxy never answers 407; missing, the proxy's 407 is the outcome.
// tinyproxy refuses a wrong password with 401: in answer to CONNECT that can only be the proxy's
// refusal, while a 401 to a plain request stays the server's.
TEST_F(WebCallTest, ProxyCredentialsGoWithTheFirstRequest)
{
    TestHttpServer plain;
    plain.Server().Get("/",
        [](const httplib::Request&, httplib::Response& rResponse) { rResponse.set_content("plain", "text/plain"); });
    plain.Start();
    TestHttpsServer secure;
    secure.Server().Get("/",
        [](const httplib::Request&, httplib::Response& rResponse) { rResponse.set_content("secure", "text/plain"); });
    secure.Start();
    Trust(secure);
    TestProxy proxy(QStringLiteral("tester"), QStringLiteral("secret"));
    const Ref<YProxyRouting> routing = TProxyCustomRouting::Create(QStringLiteral("127.0.0.1"), proxy.Port());

    struct TCase {
        const char* Name;
        QString Url;
        // A plain request goes to the proxy with its full URL, while HTTPS first asks for a tunnel
        // to host and port. This tells that the first request sent was the proxy's.
        QString FirstLine;
        // Empty: no credentials.
        QString Password;
        TWapiOutcomeType Expected;
        // The refusal's status; 0 when the request gets through.
        int RefusalCode;
    };
    const TCase cases[] = {
        {"HTTP without credentials", plain.Url(QStringLiteral("/")), QStringLiteral("GET http://"), {},
            otProxyAuthorizationError, 407},
        {"HTTP with credentials", plain.Url(QStringLiteral("/")), QStringLiteral("GET http://"),
            QStringLiteral("secret"), otSuccessHttpResponse, 0},
        {"HTTP with a wrong password", plain.Url(QStringLiteral("/")), QStringLiteral("GET http://"),
            QStringLiteral("wrong"), otHttpAuthorizationError, 401},
        {"HTTPS without credentials", secure.Url(QStringLiteral("/")), QStringLiteral("CONNECT localhost:"), {},
            otProxyAuthorizationError, 407},
        {"HTTPS with credentials", secure.Url(QStringLiteral("/")), QStringLiteral("CONNECT localhost:"),
            QStringLiteral("secret"), otSuccessHttpResponse, 0},
        {"HTTPS with a wrong password", secure.Url(QStringLiteral("/")), QStringLiteral("CONNECT localhost:"),
            QStringLiteral("wrong"), otProxyAuthorizationError, 401},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without a password no authorization object is made at all, rather than one with an empty
        // password.
        const bool credentials = !c.Password.isEmpty();
        const Ref<YProxyAuthorization> authorization
            = credentials ? TProxyAuthorization::Create(QStringLiteral("tester"), c.Password) : nullptr;
        // Has to exist before the call starts, and is renewed per case so that the first line
        // found below is this call's.
        TTestLogCapture log(WapiLog(), llDebug);
        const Ref<YWapiOutcome> outcome
            = Execute(Request(wmGet, c.Url, {}, Routed(DirectConfig(), routing, authorization)));

        ASSERT_EQ(TypeOf(outcome), Name(c.Expected));
        const QStringList lines = log.Lines();
        const QString all = lines.join(u'\n');
        EXPECT_TRUE(
            lines.contains(QStringLiteral("I TWapiWebCall(test): PROXY: Host=127.0.0.1, Port=%1").arg(proxy.Port())));
        EXPECT_EQ(lines.contains(QStringLiteral("I TWapiWebCall(test): PROXY: BasicAuthorization: UserName=tester")),
            credentials);
        // The password used must not appear in any log line; where none was given, the one the
        // proxy expects is looked for.
        EXPECT_FALSE(all.contains(c.Password.isEmpty() ? QStringLiteral("secret") : c.Password));
        const QStringList sent = lines.filter(QStringLiteral("TWapiWebCall(test): HTTP: Sended Size="));
        ASSERT_FALSE(sent.isEmpty()) << all.toStdString();
        EXPECT_TRUE(sent.first().contains(QStringLiteral("\r\n") + c.FirstLine)) << sent.first().toStdString();
        // Looks at the first request only: credentials sent after a 407 would come in a later one.
        EXPECT_EQ(sent.first().contains(QStringLiteral("\r\nProxy-Authorization: ")), credentials);
        if (c.RefusalCode == 0) {
            // The whole log is searched, since a 407 that was answered by a second try would not
            // show in the final outcome.
            EXPECT_FALSE(all.contains(QStringLiteral(" 407 "))) << all.toStdString();
            EXPECT_EQ(Body(outcome), c.Url.startsWith(QStringLiteral("https")) ? "secure" : "plain");
        } else {
            EXPECT_EQ(Details(outcome)->Response()->Status()->Code(), c.RefusalCode);
        }
        // For HTTPS this is the answer to CONNECT, so the proxy's status text and headers must
        // reach the caller even though no tunnel was opened.
        if (c.RefusalCode == 407) {
            const Ref<YWapiResponse> response = Details(outcome)->Response();
            EXPECT_EQ(response->Status()->Text(), QStringLiteral("Proxy Authentication Required"));
            EXPECT_TRUE(
                response->Headers()->Items(QStringLiteral("Proxy-Authenticate")).startsWith(QStringLiteral("Basic")));
        }
    }
}

// The routing alone decides: libcurl's own reading of the proxy environment never comes in.
TEST_F(WebCallTest, RoutingDecidesWhateverTheProxyEnvironmentSays)
{
    TestHttpServer server;
    server.Server().Get("/",
        [](const httplib::Request&, httplib::Response& rResponse) { rResponse.set_content("direct", "text/plain"); });
    server.Start();
    TestProxy proxy(QStringLiteral("tester"), QStringLiteral("secret"));
    // A proxy address at a free port, so a call that took it from the environment would not get
    // the expected answer.
    const QByteArray deadProxy = QStringLiteral("http://127.0.0.1:%1").arg(FreeLoopbackPort()).toUtf8();
    const QByteArray demandingProxy = QStringLiteral("http://127.0.0.1:%1").arg(proxy.Port()).toUtf8();

    struct TCase {
        const char* Name;
        Ref<YProxyRouting> Routing;
        QByteArray HttpProxy;
        QByteArray NoProxy;
        TWapiOutcomeType Expected;
    };
    // Each outcome reveals the route. Success means the dead proxy was ignored; a proxy
    // authorization error means the demanding proxy was reached, as no credentials are given. The
    // second case must reach it although no_proxy is "*", and the third finds it through the
    // environment alone.
    const TCase cases[] = {
        {"direct routing past an environment proxy", TProxyDirectRouting::Create(), deadProxy, "",
            otSuccessHttpResponse},
        {"custom routing past an environment bypass",
            TProxyCustomRouting::Create(QStringLiteral("127.0.0.1"), proxy.Port()), "", "*", otProxyAuthorizationError},
        {"system routing through the environment proxy", TProxySystemRouting::Create(), demandingProxy, "",
            otProxyAuthorizationError},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both spellings are set, so values from the surrounding environment cannot interfere. The
        // object lives for one round, and the old values are back before the next case.
        const ScopedEnvironment environment({{"http_proxy", c.HttpProxy}, {"HTTP_PROXY", c.HttpProxy},
            {"all_proxy", c.HttpProxy}, {"ALL_PROXY", c.HttpProxy}, {"no_proxy", c.NoProxy}, {"NO_PROXY", c.NoProxy}});
        const Ref<YWapiOutcome> outcome
            = Execute(Request(wmGet, server.Url(QStringLiteral("/")), {}, Routed(DirectConfig(), c.Routing, nullptr)));
        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
    }
}
