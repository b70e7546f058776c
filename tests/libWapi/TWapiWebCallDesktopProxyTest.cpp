/*
 * Makes calls with the system proxy routing under imitated GNOME and KDE settings and checks
 * whether they pass through the proxy. For each case the second test writes the settings, then
 * runs the disabled test in a child process whose environment leads to them. The child reports its
 * outcome and body, and the proxy's log shows the way the call took, as the answer is the same
 * either way.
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
    // Replaces the direct routing, so the settings found through the child's environment decide.
    config->Proxy()->SetRouting(TProxySystemRouting::Create());
    const Ref<YWapiOutcome> outcome = Execute(Request(wmGet, qEnvironmentVariable("ZBERNIK_TEST_URL"), {}, config));
    TestGnomeProxy::WriteChildResult(TypeOf(outcome) + u'\n' + QString::fromUtf8(Body(outcome)));
}

// The desktop's fixed proxy, where no proxy variable is set: GNOME's settings, or KDE's kioslaverc.
TEST_F(WebCallTest, SystemRoutingTakesTheDesktopsProxy)
{
    TestHttpServer server;
    server.Server().Get(R"(/\w+)",
        [](const httplib::Request&, httplib::Response& rResponse) { rResponse.set_content("answer", "text/plain"); });
    server.Start();
    TestProxy proxy;

    struct TCase {
        const char* Name;
        QString GnomeMode;
        // The KDE desktop's file instead of GNOME's settings, when given.
        QString Kioslaverc;
        // One proxy serves all the cases, so each has a path of its own by which its log line is
        // recognized.
        QString Path;
        bool ThroughProxy;
    };
    const QString port = QString::number(proxy.Port());
    // The cases with mode none still name a working proxy, so they fail if the host is used
    // without regard to the mode.
    const TCase cases[] = {
        {"GNOME manual", QStringLiteral("manual"), {}, QStringLiteral("/gnomemanual"), true},
        {"GNOME none", QStringLiteral("none"), {}, QStringLiteral("/gnomenone"), false},
        {"KDE manual", {}, QStringLiteral("[Proxy Settings]\nProxyType=1\nhttpProxy=http://127.0.0.1 ") + port + u'\n',
            QStringLiteral("/kdemanual"), true},
        {"KDE none", {}, QStringLiteral("[Proxy Settings]\nProxyType=0\nhttpProxy=http://127.0.0.1 ") + port + u'\n',
            QStringLiteral("/kdenone"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A KDE case gets GNOME settings with mode none, so a proxied call can only come from
        // kioslaverc.
        const TestGnomeProxy gnome(
            QStringLiteral("[system/proxy]\nmode='%1'\nignore-hosts=@as []\n[system/proxy/http]\nhost='127.0.0.1'\n"
                           "port=%2\n")
                .arg(c.GnomeMode.isEmpty() ? QStringLiteral("none") : c.GnomeMode, port));
        QProcessEnvironment environment = gnome.Environment();
        const QTemporaryDir kdeConfigHome;
        if (!c.Kioslaverc.isEmpty()) {
            // The file is closed at the end of this block, which puts its text on disk before the
            // child starts.
            QFile file(QDir(kdeConfigHome.path()).filePath(QStringLiteral("kioslaverc")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.Kioslaverc.toUtf8());
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), kdeConfigHome.path());
            environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        }
        environment.insert(QStringLiteral("ZBERNIK_TEST_URL"), server.Url(c.Path));
        EXPECT_EQ(gnome.RunChild("WebCallTest.DISABLED_CallsWithTheSystemRouting", environment),
            Name(otSuccessHttpResponse) + QStringLiteral("\nanswer"));
        // A client sends a proxy the full URL in the request line, which is what is looked for
        // here.
        EXPECT_EQ(proxy.Log().contains(QStringLiteral("GET ") + server.Url(c.Path)), c.ThroughProxy)
            << proxy.Log().toStdString();
    }
}
