/*
 * Checks which proxy server is chosen for a protocol and host. Some tests pass ready-made lists to
 * ServerForSettings through RoutingOf, which leaves the environment out and shows how the lists
 * are parsed and matched. The others call ServerForConnectTo through RouteFor, after setting
 * variables or writing kioslaverc, and show that the settings are read anew at each call. The
 * fixture changes the environment of the whole process and restores it, so these tests must not
 * share a process with threads that read it at the same time.
 */
#include "TProxySystemRouting.h"
#include "EVellException.h"
#include "ProxyLogCapture.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// "host:port" of the server, or "direct".
QString Route(const Ref<YProxyServer>& aServer)
{
    return aServer ? QStringLiteral("%1:%2").arg(aServer->Host()).arg(aServer->Port()) : QStringLiteral("direct");
}

// The proxy variables of the process are emptied for a test and put back afterwards, so that the
// routing reads what the test sets. The desktop is KDE with a configuration folder of the test's own,
// where a test may write kioslaverc.
class TProxySystemRoutingTest : public ::testing::Test
{
protected:
    TProxySystemRoutingTest()
    {
        for (const QByteArray& name : fVariables) {
            // A variable that is set but empty is saved too, while one that is not set stays out
            // of the map, so the destructor can tell them apart.
            if (qEnvironmentVariableIsSet(name.constData()))
                fSaved[name] = qgetenv(name.constData());
            qunsetenv(name.constData());
        }
        // Must come after the loop, which unsets this variable and XDG_CONFIG_HOME as well.
        Set("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(fConfigHome.path()));
    }
    ~TProxySystemRoutingTest() override
    {
        // Unsets the whole list first, so that a variable set by the test but absent before it
        // does not remain. The saved values follow.
        for (const QByteArray& name : fVariables)
            qunsetenv(name.constData());
        for (const auto& [name, value] : fSaved)
            qputenv(name.constData(), value);
    }

    static void Set(const char* aName, const char* aValue) { qputenv(aName, QByteArray(aValue)); }

    QString RouteFor(const char* aProtocol, const char* aHost) const
    {
        return Route(fRouting->ServerForConnectTo(QString::fromLatin1(aProtocol), QString::fromLatin1(aHost)));
    }

    void WriteKioslaverc(const char* aText) const
    {
        // Opening for writing empties the file, so a second call replaces the text. The file is
        // closed on return, before the next route is asked for. A failed ASSERT_TRUE leaves just
        // this method, and the test goes on.
        QFile file(QDir(fConfigHome.path()).filePath(QStringLiteral("kioslaverc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aText);
    }

    // Member initialisers run before the constructor body, so the routing is created while the
    // process still has its own variables. The tests therefore depend on the settings being read
    // at each call and not at creation.
    const Ref<YProxySystemRouting> fRouting = TProxySystemRouting::Create();

private:
    // A variable that a test sets has to be in this list, or it would stay set for the tests that
    // follow.
    const QList<QByteArray> fVariables = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
        "ALL_PROXY", "no_proxy", "NO_PROXY", "XDG_CURRENT_DESKTOP", "XDG_CONFIG_HOME"};
    const QTemporaryDir fConfigHome;
    std::map<QByteArray, QByteArray> fSaved;
};

// Gets the implementation behind the interface, because the tests call ServerForSettings on it.
// The fixture's Ref keeps the object alive meanwhile.
TProxySystemRouting* RoutingOf(const Ref<YProxySystemRouting>& aRouting)
{
    return aRouting->GetHidden<TProxySystemRouting>();
}

} // namespace

TEST_F(TProxySystemRoutingTest, DecidesByTheProxyListAndTheBypassList)
{
    struct Case {
        const char* proxies;
        const char* bypass;
        const char* protocol;
        const char* host;
        const char* route;
    };
    const Case cases[] = {
        {"", "", "http", "example.com", "direct"},
        {"proxy:8080", "", "http", "example.com", "proxy:8080"},
        {"proxy:8080", "", "https", "10.1.2.3", "proxy:8080"},
        {"http=p1:80 https=p2:443", "", "https", "example.com", "p2:443"},
        {"http=p1:80 https=p2:443", "", "http", "example.com", "p1:80"},
        {"http=p1:80 https=p2:443", "", "ftp", "example.com", "direct"},
        {"http=p1:80", "", "https", "example.com", "direct"},
        {"http=p1:80 proxy:8080", "", "https", "example.com", "proxy:8080"},
        {"http=p1:80 proxy:8080", "", "http", "example.com", "p1:80"},
        // Protocols without regard to case; a later entry replaces an earlier one.
        {"HTTP=p1:80", "", "http", "example.com", "p1:80"},
        {"http=p1:80", "", "HTTPS", "example.com", "direct"},
        {"http=p1:80 Http=p3:81", "", "http", "example.com", "p3:81"},
        {"proxy:1 proxy:2", "", "http", "example.com", "proxy:2"},
        // Only the lower-case "http://" prefix is dropped; other schemes and IPv6 addresses are skipped.
        {"http://proxy:3128", "", "http", "example.com", "proxy:3128"},
        {"https=http://p2:443", "", "https", "example.com", "p2:443"},
        {"https://proxy:3128", "", "http", "example.com", "direct"},
        {"HTTP://proxy:3128", "", "http", "example.com", "direct"},
        {"[::1]:3128", "", "http", "example.com", "direct"},
        // Malformed entries are skipped; the others still count.
        {"proxy:80:1 http=p1:80", "", "http", "example.com", "p1:80"},
        {"proxy:80:1 http=p1:80", "", "https", "example.com", "direct"},
        {":8080", "", "http", "example.com", "direct"},
        {"proxy:abc", "", "http", "example.com", "direct"},
        {"proxy:", "", "http", "example.com", "direct"},
        {"a=b=c:80 d:1", "", "http", "example.com", "d:1"},
        {"http=p1:80  proxy:8080", "", "https", "example.com", "proxy:8080"},
        // The port is taken as written.
        {"proxy:99999", "", "http", "example.com", "proxy:99999"},
        {"proxy:2147483648", "", "http", "example.com", "direct"},
        {"proxy:8o", "", "http", "example.com", "direct"},
        // Bypass masks come first; the host is matched as written, never resolved.
        {"proxy:8080", "*.local <local>", "http", "srv.local", "direct"},
        {"proxy:8080", "*.local <local>", "http", "srv", "proxy:8080"},
        {"proxy:8080", "10.*", "http", "10.1.2.3", "direct"},
        {"proxy:8080", "10.*", "http", "110.1.2.3", "proxy:8080"},
        {"http=p1:80", "intranet *.corp", "http", "INTRANET", "direct"},
        {"http=p1:80", "intranet *.corp", "http", "a.b.corp", "direct"},
        {"http=p1:80", "intranet *.corp", "http", "corp", "p1:80"},
        {"", "*", "http", "example.com", "direct"},
    };
    for (const Case& c : cases) {
        const TProxySystemSettings settings{QString::fromLatin1(c.proxies), QString::fromLatin1(c.bypass)};
        EXPECT_EQ(Route(RoutingOf(fRouting)->ServerForSettings(
                      QString::fromLatin1(c.protocol), QString::fromLatin1(c.host), settings)),
            QString::fromLatin1(c.route))
            << '"' << c.proxies << "\" \"" << c.bypass << "\" " << c.protocol << "://" << c.host;
    }
}

TEST_F(TProxySystemRoutingTest, ReadsTheParsedListsIntoTheLog)
{
    struct Case {
        const char* proxies;
        const char* bypass;
        QStringList lines;
    };
    // Empty collections are logged as nil, others with their count in front. With the proxy list
    // p:1, "p:1 a p:1" loses both ends and leaves the mask a, while "a p:1 b" keeps three masks.
    // The bracket rule reaches further than whole words: "x<y" is dropped for the < inside it. The
    // double space in "a  b" gives an empty mask that stays.
    const Case cases[] = {
        {"", "", {"DefaultServer=nil", "ServersByProtocol=nil", "BypassMasks=nil"}},
        {"p:1 https=p2:443 bad", "",
            {"DefaultServer=<TProxyServer: Host=\"p\", Port=1>",
                "ServersByProtocol={1: \"https\"=<TProxyServer: Host=\"p2\", Port=443>}", "BypassMasks=nil"}},
        // A copy of the proxy list before and after the masks is dropped, but not one in between.
        {"p:1", "p:1 intranet",
            {"DefaultServer=<TProxyServer: Host=\"p\", Port=1>", "ServersByProtocol=nil",
                "BypassMasks=(1: \"intranet\")"}},
        {"p:1", "intranet p:1",
            {"DefaultServer=<TProxyServer: Host=\"p\", Port=1>", "ServersByProtocol=nil",
                "BypassMasks=(1: \"intranet\")"}},
        {"p:1", "p:1 a p:1",
            {"DefaultServer=<TProxyServer: Host=\"p\", Port=1>", "ServersByProtocol=nil", "BypassMasks=(1: \"a\")"}},
        {"p:1", "a p:1 b",
            {"DefaultServer=<TProxyServer: Host=\"p\", Port=1>", "ServersByProtocol=nil",
                "BypassMasks=(3: \"a\", \"p:1\", \"b\")"}},
        {"p:1", "p:1",
            {"DefaultServer=<TProxyServer: Host=\"p\", Port=1>", "ServersByProtocol=nil", "BypassMasks=nil"}},
        // Entries are not trimmed, and entries in angle brackets are the system's own.
        {"", "a  b", {"DefaultServer=nil", "ServersByProtocol=nil", "BypassMasks=(3: \"a\", \"\", \"b\")"}},
        {"", "<local> x<y", {"DefaultServer=nil", "ServersByProtocol=nil", "BypassMasks=nil"}},
    };
    for (const Case& c : cases) {
        // Created anew in each round, so that lines of earlier cases do not pile up.
        TProxyLogCapture log;
        RoutingOf(fRouting)->ServerForSettings(QStringLiteral("http"), QStringLiteral("host"),
            {QString::fromLatin1(c.proxies), QString::fromLatin1(c.bypass)});
        QStringList expected;
        for (const QString& line : c.lines)
            expected += QStringLiteral("P TProxySystemRouting: ") + line;
        EXPECT_EQ(log.Lines(), expected) << '"' << c.proxies << "\" \"" << c.bypass << '"';
    }
}

TEST_F(TProxySystemRoutingTest, AnInvalidMaskFailsTheCall)
{
    // Unlike a malformed proxy entry, a malformed mask is not skipped: the error reaches the
    // caller although the proxy list is valid.
    EXPECT_THAT(
        [this] {
            RoutingOf(fRouting)->ServerForSettings(
                QStringLiteral("http"), QStringLiteral("host"), {QStringLiteral("proxy:8080"), QStringLiteral("a [b")});
        },
        ThrowsMessage<EVellError>(StrEq("'[b' is an invalid mask at (3)")));
}

TEST_F(TProxySystemRoutingTest, FollowsTheEnvironmentAsItIsAtEachCall)
{
    EXPECT_EQ(RouteFor("http", "example.com"), QStringLiteral("direct"));
    Set("http_proxy", "http://p1:80/");
    Set("HTTPS_PROXY", "p2:443");
    EXPECT_EQ(RouteFor("http", "example.com"), QStringLiteral("p1:80"));
    EXPECT_EQ(RouteFor("https", "example.com"), QStringLiteral("p2:443"));
    EXPECT_EQ(RouteFor("ftp", "example.com"), QStringLiteral("direct"));
    Set("all_proxy", "p3:3128");
    // The entry [::1] becomes a mask for that literal text, so the host has to be passed with its
    // brackets to go direct.
    Set("no_proxy", "localhost,.corp,[::1]");
    EXPECT_EQ(RouteFor("ftp", "example.com"), QStringLiteral("p3:3128"));
    for (const char* host : {"localhost", "a.localhost", "srv.corp", "[::1]"})
        EXPECT_EQ(RouteFor("http", host), QStringLiteral("direct")) << host;
    // .corp covers the names below corp but not corp itself.
    EXPECT_EQ(RouteFor("http", "corp"), QStringLiteral("p1:80"));
    qunsetenv("http_proxy");
    // With http_proxy gone, all_proxy serves http as well.
    EXPECT_EQ(RouteFor("http", "example.com"), QStringLiteral("p3:3128"));
}

TEST_F(TProxySystemRoutingTest, FollowsTheDesktopAsItIsAtEachCallWhenNoProxyVariableIsSet)
{
    WriteKioslaverc("[Proxy Settings]\nProxyType=1\nhttpProxy=http://p1 80\nhttpsProxy=http://p2 443\n"
                    "NoProxyFor=localhost,.corp\n");
    EXPECT_EQ(RouteFor("http", "example.com"), QStringLiteral("p1:80"));
    EXPECT_EQ(RouteFor("https", "example.com"), QStringLiteral("p2:443"));
    EXPECT_EQ(RouteFor("https", "srv.corp"), QStringLiteral("direct"));
    // no_proxy alone does not switch from the desktop to the environment, and it is not merged
    // into the desktop's bypass list: example.com still goes to p2:443.
    Set("no_proxy", "example.com");
    EXPECT_EQ(RouteFor("https", "example.com"), QStringLiteral("p2:443"));
    Set("https_proxy", "p3:3128");
    // One proxy variable makes the environment replace the desktop as a whole. Now no_proxy
    // counts, so example.com goes direct despite https_proxy, and p1:80 from kioslaverc no longer
    // serves http.
    EXPECT_EQ(RouteFor("https", "example.com"), QStringLiteral("direct"));
    EXPECT_EQ(RouteFor("http", "example.com"), QStringLiteral("direct"));
    qunsetenv("https_proxy");
    // With https_proxy unset the desktop decides again, and ProxyType 4 gives no proxy, so http
    // goes direct although httpProxy is filled in.
    WriteKioslaverc("[Proxy Settings]\nProxyType=4\nhttpProxy=http_proxy\n");
    EXPECT_EQ(RouteFor("http", "example.com"), QStringLiteral("direct"));
}

TEST_F(TProxySystemRoutingTest, LogsEachStepAtItsLevel)
{
    Set("http_proxy", "http://user:secret@p1:80");
    Set("no_proxy", "intranet");
    TProxyLogCapture log;
    RouteFor("http", "example.com");
    const QString s = QStringLiteral("TProxySystemRouting: ");
    // The order follows the call: separator, variables read, the two definitions, the parsed
    // lists, and the result. The user and password are already gone from ProxyDefinitions.
    EXPECT_EQ(log.Lines(),
        QStringList({QStringLiteral("I separator"), "P " + s + "Proxy environment variables (http_proxy, no_proxy)",
            "P " + s + "ProxyDefinitions=\"http=p1:80\"", "P " + s + "BypassDefinitions=\"intranet *.intranet\"",
            "P " + s + "DefaultServer=nil",
            "P " + s + "ServersByProtocol={1: \"http\"=<TProxyServer: Host=\"p1\", Port=80>}",
            "P " + s + "BypassMasks=(2: \"intranet\", \"*.intranet\")",
            "I " + s
                + "ServerForConnectTo(aProtocol:\"http\", aHost:\"example.com\") -> <TProxyServer: Host=\"p1\", "
                  "Port=80>"}));
    EXPECT_FALSE(log.Lines().join(u'\n').contains(QStringLiteral("secret")));
}

TEST_F(TProxySystemRoutingTest, AtTheDefaultLevelOnlyTheSeparatorTheResultAndWarningsAreLogged)
{
    Set("all_proxy", "socks5://p:1080");
    // At llInfo the lines marked P are left out. The warning stands between separator and result
    // because the variables are read during the call, and a direct route is logged as nil.
    TProxyLogCapture log(llInfo);
    RouteFor("https", "example.com");
    EXPECT_EQ(log.Lines(),
        QStringList({QStringLiteral("I separator"),
            QStringLiteral("W TProxySystemRouting: all_proxy skipped: not a fixed HTTP proxy"),
            QStringLiteral(
                "I TProxySystemRouting: ServerForConnectTo(aProtocol:\"https\", aHost:\"example.com\") -> nil")}));
}

TEST_F(TProxySystemRoutingTest, WithoutProxySettingsEveryCallGoesDirectAndTheLogShowsEmptyDefinitions)
{
    TProxyLogCapture log;
    for (const char* protocol : {"http", "https"})
        EXPECT_EQ(RouteFor(protocol, "example.com"), QStringLiteral("direct"));
    // Two calls have logged by now, so the test looks for the line instead of comparing the whole
    // log. Empty definitions are written as empty quotes and not left out.
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("P TProxySystemRouting: ProxyDefinitions=\"\"")));
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("P TProxySystemRouting: BypassDefinitions=\"\"")));
}
