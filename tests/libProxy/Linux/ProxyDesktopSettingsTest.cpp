/*
 * Checks how the proxy settings of GNOME and KDE become a proxy list and a bypass list, and what
 * is logged on the way. The GNOME cases run in a child process: the parent prepares the settings
 * and an environment, the child queries the system settings and writes a report, and the parent
 * compares the whole text. The KDE cases stay in this process and pass a hand-made environment
 * that leads to a temporary kioslaverc. In both, proxy variables of the environment come before
 * the desktop.
 */
#include "ProxyDesktopSettings.h"
#include "ProxyLogCapture.h"
#include "TVellObject.h"
#include "TestGnomeProxy.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The two texts and then the log's lines, one a line.
QString Report(const TProxySystemSettings& aSettings, const QStringList& aLog)
{
    // An empty list still takes up its line, so the first two lines are the lists and the log
    // starts on the third: without proxies the report begins with two line breaks.
    return (QStringList{aSettings.ProxyDefinitions, aSettings.BypassDefinitions} + aLog).join(u'\n');
}

} // namespace

// Run by GnomeSettingsGiveTheLists in a child of its own.
TEST(ProxyDesktopSettingsChild, DISABLED_ReportsTheSystemSettings)
{
    // The capture has to exist before the query, or the lines logged by the query would be missed.
    // The DISABLED_ prefix keeps googletest from running this test unless disabled tests are asked
    // for.
    TProxyLogCapture log;
    const TProxySystemSettings settings = QuerySystemProxySettings(TVellObject::Create());
    TestGnomeProxy::WriteChildResult(Report(settings, log.Lines()));
}

TEST(ProxyDesktopSettingsTest, GnomeSettingsGiveTheLists)
{
    // The groups are settings paths, and the values are written as GVariant text, hence the quotes
    // around strings. Of the ignored hosts, localhost gives itself and *.localhost, while .corp
    // gives just *.corp.
    const QString manual
        = QStringLiteral("[system/proxy]\nmode='manual'\nuse-same-proxy=false\nignore-hosts=['localhost', '.corp']\n"
                         "[system/proxy/http]\nhost='p'\nport=8080\n[system/proxy/https]\nhost='q'\nport=3128\n");
    const QString environmentRead = QStringLiteral("P TVellObject: Proxy environment variables (none)");
    // An empty folder that the last case names as the place of schemas and data. It must exist
    // until the loop has ended.
    const QTemporaryDir noSchemas;
    struct Case {
        const char* name;
        QString keyfile;
        // Set on top of the settings' environment.
        std::vector<std::pair<QString, QString>> variables;
        QString report;
    };
    // With one proxy for all protocols, the HTTPS proxy keeps its own entry and the HTTP proxy is
    // added once more without a protocol, giving "http=p:8080 https=q:3128 p:8080". The typed form
    // @as [] is needed because an empty array does not show its element type. A proxy variable
    // ends the search: with http_proxy=e:1 there is neither a GNOME line nor a bypass list, though
    // the settings hold both. no_proxy alone does not end it, and its value x stays out of the
    // bypass list.
    const Case cases[] = {
        {"manual", manual, {},
            QStringList({QStringLiteral("http=p:8080 https=q:3128"), QStringLiteral("localhost *.localhost *.corp"),
                            environmentRead, QStringLiteral("P TVellObject: GNOME proxy settings (mode manual)")})
                .join(u'\n')},
        // The HTTP proxy serves the protocols without one of their own.
        {"the same proxy for all protocols",
            QStringLiteral("[system/proxy]\nmode='manual'\nuse-same-proxy=true\nignore-hosts=@as []\n"
                           "[system/proxy/http]\nhost='p'\nport=8080\n[system/proxy/https]\nhost='q'\nport=3128\n"),
            {},
            QStringList({QStringLiteral("http=p:8080 https=q:3128 p:8080"), QString(), environmentRead,
                            QStringLiteral("P TVellObject: GNOME proxy settings (mode manual)")})
                .join(u'\n')},
        {"HTTP alone, a SOCKS proxy aside",
            QStringLiteral(
                "[system/proxy]\nmode='manual'\nignore-hosts=['*']\n"
                "[system/proxy/http]\nhost='http://p'\nport=8080\n[system/proxy/socks]\nhost='s'\nport=1080\n"),
            {},
            QStringList({QStringLiteral("http=p:8080 p:8080"), QStringLiteral("*"), environmentRead,
                            QStringLiteral("P TVellObject: GNOME proxy settings (mode manual)")})
                .join(u'\n')},
        {"automatic configuration",
            QStringLiteral("[system/proxy]\nmode='auto'\nautoconfig-url='http://wpad/wpad.dat'\n"
                           "[system/proxy/http]\nhost='p'\nport=8080\n"),
            {},
            QStringList({QString(), QString(), environmentRead,
                            QStringLiteral("P TVellObject: GNOME proxy settings (mode auto)"),
                            QStringLiteral("W TVellObject: GNOME proxy mode auto skipped: not a fixed proxy")})
                .join(u'\n')},
        {"no proxy", QStringLiteral("[system/proxy]\nmode='none'\n[system/proxy/http]\nhost='p'\nport=8080\n"), {},
            QStringList({QString(), QString(), environmentRead,
                            QStringLiteral("P TVellObject: GNOME proxy settings (mode none)")})
                .join(u'\n')},
        {"nothing set", QString(), {},
            QStringList({QString(), QString(), environmentRead,
                            QStringLiteral("P TVellObject: GNOME proxy settings (mode none)")})
                .join(u'\n')},
        {"a proxy variable first", manual, {{QStringLiteral("http_proxy"), QStringLiteral("e:1")}},
            QStringList({QStringLiteral("http=e:1"), QString(),
                            QStringLiteral("P TVellObject: Proxy environment variables (http_proxy)")})
                .join(u'\n')},
        {"no_proxy alone leaves the proxy to the desktop", manual, {{QStringLiteral("no_proxy"), QStringLiteral("x")}},
            QStringList({QStringLiteral("http=p:8080 https=q:3128"), QStringLiteral("localhost *.localhost *.corp"),
                            QStringLiteral("P TVellObject: Proxy environment variables (no_proxy)"),
                            QStringLiteral("P TVellObject: GNOME proxy settings (mode manual)")})
                .join(u'\n')},
        // GSettings would end the process on the unknown schema.
        {"no schema", manual,
            {{QStringLiteral("GSETTINGS_SCHEMA_DIR"), noSchemas.path()},
                {QStringLiteral("XDG_DATA_DIRS"), noSchemas.path()}},
            QStringList(
                {QString(), QString(), environmentRead,
                    QStringLiteral("P TVellObject: GNOME proxy settings (none: no schema org.gnome.system.proxy)")})
                .join(u'\n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestGnomeProxy gnome(c.keyfile);
        QProcessEnvironment environment = gnome.Environment();
        // insert replaces a variable that is already there, so the values of the case win over
        // those of gnome.
        for (const auto& [name, value] : c.variables)
            environment.insert(name, value);
        // The filter must be the exact name of the child test above. Comparing the full report
        // makes an extra or missing log line fail as well.
        EXPECT_EQ(gnome.RunChild("ProxyDesktopSettingsChild.DISABLED_ReportsTheSystemSettings", environment), c.report);
    }
}

TEST(ProxyDesktopSettingsTest, KioslavercGivesTheLists)
{
    struct Case {
        const char* name;
        const char* kioslaverc;
        const char* proxies;
        const char* bypass;
    };
    const Case cases[] = {
        {"manual, as KDE writes it",
            "[Proxy Settings]\nProxyType=1\nhttpProxy=http://p 8080\nhttpsProxy=http://q 3128\n"
            "NoProxyFor=localhost,.corp\n",
            "http=p:8080 https=q:3128", "localhost *.localhost *.corp"},
        {"manual, host and port with a colon", "[Proxy Settings]\nProxyType=1\nhttpProxy=http://p:8080\n",
            "http=p:8080", ""},
        {"manual, without scheme", "[Proxy Settings]\nProxyType = 1\nhttpsProxy = q 3128\nhttpProxy=p:8080\n",
            "http=p:8080 https=q:3128", ""},
        {"manual, a SOCKS proxy left out",
            "[Proxy Settings]\nProxyType=1\nhttpProxy=socks://s 1080\nhttpsProxy=http://q 3128\nsocksProxy=s 1080\n",
            "https=q:3128", ""},
        {"manual, among other groups",
            "[General]\nhttpProxy=x 1\n\n[Proxy Settings]\n# comment\nProxyType=1\nhttpProxy=http://p 8080\n"
            "[Proxy Settings][Other]\nhttpsProxy=y 2\n",
            "http=p:8080", ""},
        {"automatic configuration",
            "[Proxy Settings]\nProxyType=2\nProxy Config Script=http://wpad/wpad.dat\n"
            "httpProxy=http://p 8080\n",
            "", ""},
        {"automatic discovery", "[Proxy Settings]\nProxyType=3\nhttpProxy=http://p 8080\n", "", ""},
        {"the environment", "[Proxy Settings]\nProxyType=4\nhttpProxy=http_proxy\nNoProxyFor=no_proxy\n", "", ""},
        {"no proxy", "[Proxy Settings]\nProxyType=0\nhttpProxy=http://p 8080\n", "", ""},
        {"no file", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs with XDG_CONFIG_HOME set and with only HOME set, where .config is the
        // folder to find. The first folder is named config, without the dot, so a lookup that
        // ignored XDG_CONFIG_HOME would miss the file.
        for (const bool configHomeSet : {true, false}) {
            const QTemporaryDir home;
            const QString configFolder
                = configHomeSet ? home.filePath(QStringLiteral("config")) : home.filePath(QStringLiteral(".config"));
            QDir().mkpath(configFolder);
            if (c.kioslaverc) {
                // The file object ends with this block, which closes it and writes out its buffer
                // before the settings are read.
                QFile file(QDir(configFolder).filePath(QStringLiteral("kioslaverc")));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(c.kioslaverc);
            }
            // Starts empty instead of copying the process environment, so proxy variables of the
            // machine cannot change the result.
            QProcessEnvironment environment;
            environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
            environment.insert(QStringLiteral("HOME"), home.path());
            if (configHomeSet)
                environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
            const TProxySystemSettings settings = ProxySettingsOfSystem(environment, TVellObject::Create());
            EXPECT_EQ(settings.ProxyDefinitions, QString::fromLatin1(c.proxies));
            EXPECT_EQ(settings.BypassDefinitions, QString::fromLatin1(c.bypass));
        }
    }
}

TEST(ProxyDesktopSettingsTest, KdeIsChosenByTheCurrentDesktopAndLogged)
{
    const QTemporaryDir configHome;
    const QString path = QDir(configHome.path()).filePath(QStringLiteral("kioslaverc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Proxy Settings]\nProxyType=2\n");
    // Closed by hand because file stays in scope: the text must be on disk before it is read.
    file.close();

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    // The variable is a list separated by colons, and KDE is found in it at second place and in
    // lower case.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("ubuntu:kde"));
    TProxyLogCapture log;
    // Asks the desktop directly, so the log has no line about proxy variables. The returned lists
    // are dropped, since the log is what is compared here.
    ProxySettingsFromDesktop(environment, TVellObject::Create());
    EXPECT_EQ(log.Lines(),
        QStringList({QStringLiteral("P TVellObject: KDE proxy settings (%1, ProxyType 2)").arg(path),
            QStringLiteral("W TVellObject: KDE ProxyType 2 skipped: not a fixed proxy")}));
}
