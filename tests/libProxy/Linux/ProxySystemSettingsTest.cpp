/*
 * Checks how proxy variables are turned into the proxy list and the bypass list. SettingsOf builds
 * an environment from the variables of a case and passes it to ProxySettingsFromEnvironment, so
 * the process's own variables play no part. One table covers the proxies, one the bypass hosts,
 * and each also expects the other list to stay empty. The last test compares the log, where values
 * must not appear.
 */
#include "ProxyEnvironmentSettings.h"
#include "ProxyLogCapture.h"
#include "TVellObject.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TVariables = std::vector<std::pair<const char*, const char*>>;

TProxySystemSettings SettingsOf(const TVariables& aVariables)
{
    QProcessEnvironment environment;
    for (const auto& [name, value] : aVariables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    // The sender gives the log lines their "TVellObject:" prefix.
    const Ref<YVellObject> sender = TVellObject::Create();
    return ProxySettingsFromEnvironment(environment, sender);
}

} // namespace

TEST(ProxySystemSettingsTest, ProxyVariablesGiveTheProxyList)
{
    struct Case {
        TVariables variables;
        const char* proxies;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"http_proxy", "p:80"}}, "http=p:80"},
        {{{"HTTP_PROXY", "p:80"}}, "http=p:80"},
        {{{"https_proxy", "p:443"}}, "https=p:443"},
        {{{"HTTPS_PROXY", "p:443"}}, "https=p:443"},
        {{{"all_proxy", "p:3128"}}, "p:3128"},
        {{{"ALL_PROXY", "p:3128"}}, "p:3128"},
        {{{"all_proxy", "c:3"}, {"https_proxy", "b:2"}, {"http_proxy", "a:1"}}, "http=a:1 https=b:2 c:3"},
        // Lower case wins; an empty value counts as not set.
        {{{"http_proxy", "a:1"}, {"HTTP_PROXY", "b:2"}}, "http=a:1"},
        {{{"http_proxy", ""}, {"HTTP_PROXY", "b:2"}}, "http=b:2"},
        {{{"Http_Proxy", "a:1"}}, ""},
        // A URL gives its host and port only.
        {{{"http_proxy", "http://p:3128"}}, "http=p:3128"},
        {{{"http_proxy", "http://p:3128/"}}, "http=p:3128"},
        {{{"http_proxy", "HTTP://p:3128/path"}}, "http=p:3128"},
        {{{"http_proxy", "  p:80 "}}, "http=p:80"},
        {{{"http_proxy", "http://user:secret@p:3128/"}}, "http=p:3128"},
        {{{"http_proxy", "user:secret@p:3128"}}, "http=p:3128"},
        {{{"http_proxy", "http://us/er:se@cr/et@p:3128"}}, "http=p:3128"},
        // Left to the list's reader, which skips what is no host and port.
        {{{"http_proxy", "p"}}, "http=p"},
        {{{"http_proxy", "[::1]:3128"}}, "http=[::1]:3128"},
        // Not a fixed HTTP proxy, or not writable into the list.
        {{{"all_proxy", "socks5://p:1080"}}, ""},
        {{{"https_proxy", "https://p:443"}}, ""},
        {{{"http_proxy", "p q:80"}}, ""},
        {{{"http_proxy", "https=p:80"}}, ""},
        {{{"http_proxy", "http://"}}, ""},
        {{{"all_proxy", "socks5://p:1080"}, {"http_proxy", "a:1"}}, "http=a:1"},
    };
    for (const Case& c : cases) {
        const TProxySystemSettings settings = SettingsOf(c.variables);
        EXPECT_EQ(settings.ProxyDefinitions, QString::fromLatin1(c.proxies)) << c.proxies;
        EXPECT_EQ(settings.BypassDefinitions, QString());
    }
}

TEST(ProxySystemSettingsTest, NoProxyGivesTheBypassList)
{
    struct Case {
        TVariables variables;
        const char* bypass;
    };
    // Entries are split at commas and trimmed, and empty ones are skipped. A plain name covers
    // itself and its subdomains, a name with a leading dot just the subdomains. In a mask [ opens
    // a set, so a literal one is written as the set [[]: "[::1]" becomes "[[]::1]".
    const Case cases[] = {
        {{{"no_proxy", "*"}}, "*"},
        {{{"no_proxy", ".example.com"}}, "*.example.com"},
        {{{"no_proxy", "*.example.com"}}, "*.example.com"},
        {{{"no_proxy", "example.com"}}, "example.com *.example.com"},
        {{{"no_proxy", "localhost, 10.1.2.3,,.corp ,"}}, "localhost *.localhost 10.1.2.3 *.10.1.2.3 *.corp"},
        {{{"NO_PROXY", "a"}}, "a *.a"},
        {{{"no_proxy", "a"}, {"NO_PROXY", "b"}}, "a *.a"},
        {{{"no_proxy", ""}, {"NO_PROXY", "b"}}, "b *.b"},
        // Mask characters of an entry stand for themselves; entries that would split the list are left out.
        {{{"no_proxy", "[::1]"}}, "[[]::1] *.[[]::1]"},
        {{{"no_proxy", "a?b,x*y"}}, "a[?]b *.a[?]b x[*]y *.x[*]y"},
        {{{"no_proxy", "a b,c"}}, "c *.c"},
    };
    for (const Case& c : cases) {
        const TProxySystemSettings settings = SettingsOf(c.variables);
        EXPECT_EQ(settings.BypassDefinitions, QString::fromLatin1(c.bypass)) << c.bypass;
        EXPECT_EQ(settings.ProxyDefinitions, QString());
    }
}

TEST(ProxySystemSettingsTest, LogsTheVariablesReadAndWarnsOfOtherProxiesWithoutTheirValues)
{
    TProxyLogCapture log;
    // The log names the variables in a fixed order and in the spelling found, so HTTP_PROXY stays
    // in upper case and no_proxy comes last. The warnings follow in the same order.
    SettingsOf({{"HTTP_PROXY", "a:1"}, {"no_proxy", "x"}, {"all_proxy", "socks5://user:secret@p:1080"},
        {"https_proxy", "https://user:secret@p:443"}});
    EXPECT_EQ(log.Lines(),
        QStringList({QStringLiteral("P TVellObject: Proxy environment variables (HTTP_PROXY, https_proxy, all_proxy, "
                                    "no_proxy)"),
            QStringLiteral("W TVellObject: https_proxy skipped: not a fixed HTTP proxy"),
            QStringLiteral("W TVellObject: all_proxy skipped: not a fixed HTTP proxy")}));

    // Drops the lines of the first call, so that the comparison below sees those of the second.
    log.Clear();
    SettingsOf({});
    EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("P TVellObject: Proxy environment variables (none)")});
}
