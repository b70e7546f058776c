/*
 * Checks that the system routing follows GNOME's proxy mode, by running the disabled test in a
 * child process that sees prepared settings and comparing both its report and the proxy's log.
 */
#include "TProxySystemRouting.h"
#include "TestGnomeProxy.h"
#include "TestProxy.h"
#include "WebCallTesting.h"

// Run by SystemRoutingTakesTheProxyOfGnomeSettings in a child of its own: a call to the URL of
// ZBERNIK_TEST_URL with the system routing, reported as the outcome's type and the body.
TEST_F(WebCallTest, DISABLED_CallsWithTheSystemRouting)
{
    const Ref<YWapiConfig> config = DirectConfig();
    config->Proxy()->SetRouting(TProxySystemRouting::Create());
    const Ref<YWapiOutcome> outcome = Execute(Request(wmGet, qEnvironmentVariable("ZBERNIK_TEST_URL"), {}, config));
    TestGnomeProxy::WriteChildResult(TypeOf(outcome) + u'\n' + QString::fromUtf8(Body(outcome)));
}

// Both modes expect the same report from the child, since the server can be reached directly too;
// only the proxy's log tells them apart.
TEST_F(WebCallTest, SystemRoutingTakesTheProxyOfGnomeSettings)
{
    TestHttpServer server;
    server.Server().Get(R"(/\w+)",
        [](const httplib::Request&, httplib::Response& rResponse) { rResponse.set_content("answer", "text/plain"); });
    server.Start();
    TestProxy proxy;

    struct TCase {
        const char* Name;
        QString Mode;
        // Differs per case because the proxy and its log are shared by both.
        QString Path;
        bool ThroughProxy;
    };
    // Host and port are the same in both cases, so the mode alone makes the difference.
    const TCase cases[] = {
        {"manual", QStringLiteral("manual"), QStringLiteral("/manual"), true},
        {"none", QStringLiteral("none"), QStringLiteral("/none"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TestGnomeProxy gnome(
            QStringLiteral("[system/proxy]\nmode='%1'\nignore-hosts=@as []\n[system/proxy/http]\nhost='127.0.0.1'\n"
                           "port=%2\n")
                .arg(c.Mode)
                .arg(proxy.Port()));
        QProcessEnvironment environment = gnome.Environment();
        // The child is a separate process and learns the server's address only through this
        // variable.
        environment.insert(QStringLiteral("ZBERNIK_TEST_URL"), server.Url(c.Path));
        EXPECT_EQ(gnome.RunChild("WebCallTest.DISABLED_CallsWithTheSystemRouting", environment),
            Name(otSuccessHttpResponse) + QStringLiteral("\nanswer"));
        EXPECT_EQ(proxy.Log().contains(QStringLiteral("GET ") + server.Url(c.Path)), c.ThroughProxy)
            << proxy.Log().toStdString();
    }
}
