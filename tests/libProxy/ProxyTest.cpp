/*
 * Pins down which hosts and ports count as valid for a proxy, and that ProxyLog hands out one
 * shared log. Hosts are judged as a whole, so a space, a newline or a port next to an otherwise
 * good name makes it invalid.
 */
#include "Proxy.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(ProxyTest, IsValidProxyHostAcceptsIpv4AddressesAndHostNames)
{
    // "1abc.example" passes because only the last label has to begin with a letter.
    for (const char* host : {"192.168.0.1", "0.0.0.0", "255.255.255.255", "proxy", "proxy-1.example.org",
             "1abc.example", "a", "P", "x1", "a--b.c0"})
        EXPECT_TRUE(IsValidProxyHost(QString::fromLatin1(host))) << host;
}

TEST(ProxyTest, IsValidProxyHostRejectsEverythingElse)
{
    // 256.1.1.1 is no address, and no host name either: the last label must begin with a letter.
    for (const char* host :
        {"256.1.1.1", "1.2.3", "1.2.3.4.5", "proxy_1", "-proxy", "proxy-", "proxy.", ".proxy", "a..b", "", " proxy",
            "proxy ", "proxy\n", "\nproxy", "192.168.0.1\n", "pro xy", "proxy:8080", "proxy.1example", "[::1]"})
        EXPECT_FALSE(IsValidProxyHost(QString::fromLatin1(host))) << host;
    // Decoded as UTF-8 so that the two bytes become one non-ASCII letter; fromLatin1 would make
    // two characters of them.
    EXPECT_FALSE(IsValidProxyHost(QString::fromUtf8("pr\xC3\xB3xy")));
}

TEST(ProxyTest, IsValidProxyPortIsOneTo65535)
{
    struct Case {
        int port;
        bool valid;
    };
    for (const Case& c :
        {Case{0, false}, Case{1, true}, Case{8080, true}, Case{65535, true}, Case{65536, false}, Case{-1, false}})
        EXPECT_EQ(IsValidProxyPort(c.port), c.valid) << c.port;
}

TEST(ProxyTest, ProxyLogIsOneLogOfModuleProxy)
{
    EXPECT_EQ(ProxyLog()->Module(), QStringLiteral("Proxy"));
    EXPECT_TRUE(ProxyLog()->IsIdentical(ProxyLog().Get()));
}
