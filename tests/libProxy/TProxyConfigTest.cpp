/*
 * Exercises the proxy configuration and the parts it is built from: a routing, which answers the
 * server to use for a protocol and host, and an optional authorization. The parts are immutable
 * and may be shared between configurations, while a configuration itself can be changed and
 * copied. Most checks compare the Info text, which nests the Info of the parts, or use IsIdentical
 * to tell the same object from an equal one.
 */
#include "TProxyConfig.h"
#include "EException.h"
#include "TProxyAuthorization.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TProxyServer.h"
#include "TProxySystemRouting.h"
#include "TestSupport.h"
#include "Vell.h"

#include <gtest/gtest.h>

#include <functional>

TEST(TProxyConfigTest, CustomRoutingAnswersTheEnteredProxyForEveryProtocolAndHost)
{
    const Ref<YProxyCustomRouting> routing = TProxyCustomRouting::Create(QStringLiteral("proxy.example.org"), 3128);
    EXPECT_EQ(routing->Info(), QStringLiteral("<TProxyCustomRouting: Host=\"proxy.example.org\", Port=3128>"));
    // Protocols without a proxy of their own and a local name such as "localhost" are included on
    // purpose: a custom routing has no bypass list, so none of the nine combinations may come back
    // without a server.
    for (const char* protocol : {"http", "https", "ftp"})
        for (const char* host : {"example.com", "10.1.2.3", "localhost"}) {
            const Ref<YProxyServer> server
                = routing->ServerForConnectTo(QString::fromLatin1(protocol), QString::fromLatin1(host));
            // Stops the test here on a null server, since the next line dereferences it.
            ASSERT_TRUE(server);
            EXPECT_EQ(server->Info(), QStringLiteral("<TProxyServer: Host=\"proxy.example.org\", Port=3128>"));
        }
}

TEST(TProxyConfigTest, DirectRoutingConnectsDirectly)
{
    const Ref<YProxyDirectRouting> routing = TProxyDirectRouting::Create();
    EXPECT_EQ(routing->Info(), QStringLiteral("<TProxyDirectRouting>"));
    // A null server is the answer that means "connect without a proxy".
    EXPECT_FALSE(routing->ServerForConnectTo(QStringLiteral("https"), QStringLiteral("example.com")));
}

TEST(TProxyConfigTest, EachRoutingIsOfItsOwnKind)
{
    const Ref<YProxyRouting> routings[]
        = {TProxySystemRouting::Create(), TProxyDirectRouting::Create(), TProxyCustomRouting::Create("p", 1)};
    // The index stands for the kind, in the order of the array above: each routing must support
    // the interface at its own index and neither of the other two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(routings[i]->Supporting<YProxySystemRouting>(), i == 0);
        EXPECT_EQ(routings[i]->Supporting<YProxyDirectRouting>(), i == 1);
        EXPECT_EQ(routings[i]->Supporting<YProxyCustomRouting>(), i == 2);
    }
}

TEST(TProxyConfigTest, AuthorizationInfoHidesThePasswordAndItsLength)
{
    // Three lengths, the empty password among them, must give the same three asterisks, so the
    // text does not even tell whether a password is set. Password() still returns the real one.
    for (const char* password : {"", "x", "a much longer secret"}) {
        const Ref<YProxyAuthorization> authorization
            = TProxyAuthorization::Create(QStringLiteral("jan"), QString::fromLatin1(password));
        EXPECT_EQ(authorization->Password(), QString::fromLatin1(password));
        EXPECT_EQ(authorization->Info(), QStringLiteral("<TProxyAuthorization: UserName=\"jan\", Password=\"***\">"));
    }
}

TEST(TProxyConfigTest, NewConfigurationHasSystemRoutingAndNoAuthorization)
{
    const Ref<YProxyConfig> config = TProxyConfig::Create();
    EXPECT_TRUE(config->Routing()->Supporting<YProxySystemRouting>());
    EXPECT_FALSE(config->Authorization());
    EXPECT_EQ(config->Info(), QStringLiteral("<TProxyConfig: Routing=<TProxySystemRouting>, Authorization=nil>"));
}

TEST(TProxyConfigTest, CopySharesTheImmutablePartsButChangesStaySeparate)
{
    const Ref<YProxyRouting> routing = TProxyCustomRouting::Create(QStringLiteral("p"), 8080);
    const Ref<YProxyAuthorization> authorization
        = TProxyAuthorization::Create(QStringLiteral("u"), QStringLiteral("s"));
    const Ref<YProxyConfig> config = TProxyConfig::Create(routing, authorization);
    // The copy is a new configuration, but it refers to the very same routing and authorization
    // objects. That is sound only because those parts cannot change after creation.
    const Ref<YProxyConfig> copy = CopyOf<YProxyConfig>(config);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->IsIdentical(config.Get()));
    EXPECT_TRUE(copy->Routing()->IsIdentical(routing.Get()));
    EXPECT_TRUE(copy->Authorization()->IsIdentical(authorization.Get()));

    // Setting a part replaces the copy's reference and leaves the shared object alone, so the
    // first configuration must still hold both of its parts. A null authorization is allowed and
    // shows as "nil"; a null routing is not.
    copy->SetRouting(TProxyDirectRouting::Create());
    copy->SetAuthorization(nullptr);
    EXPECT_TRUE(config->Routing()->IsIdentical(routing.Get()));
    EXPECT_TRUE(config->Authorization()->IsIdentical(authorization.Get()));
    EXPECT_EQ(copy->Info(), QStringLiteral("<TProxyConfig: Routing=<TProxyDirectRouting>, Authorization=nil>"));
    EXPECT_EQ(config->Info(),
        QStringLiteral("<TProxyConfig: Routing=<TProxyCustomRouting: Host=\"p\", Port=8080>, Authorization="
                       "<TProxyAuthorization: UserName=\"u\", Password=\"***\">>"));
}

TEST(TProxyConfigTest, ImmutablePartsAreTheirOwnCopies)
{
    // Held through the common base interface so that one loop can copy parts of five different
    // classes.
    const Ref<YVellObject> parts[] = {TProxySystemRouting::Create(), TProxyDirectRouting::Create(),
        TProxyCustomRouting::Create("p", 1), TProxyServer::Create("p", 1), TProxyAuthorization::Create("u", "s")};
    for (const Ref<YVellObject>& part : parts)
        EXPECT_TRUE(CopyOf<YVellObject>(part)->IsIdentical(part.Get())) << part->ClassName().toStdString();
}

TEST(TProxyConfigTest, MissingHostOrRoutingIsAContractViolation)
{
    const Ref<YProxyConfig> config = TProxyConfig::Create();
    // Wrapped in functions so that each call runs inside EXPECT_THROW below and not while the
    // array is built. Both null strings and null routings count as violations.
    const std::function<void()> violations[] = {
        [] { TProxyCustomRouting::Create(QString(), 8080); },
        [] { TProxyServer::Create(QString(), 8080); },
        [] { TProxyConfig::Create(nullptr, nullptr); },
        [&config] { config->SetRouting(nullptr); },
    };
    for (const std::function<void()>& violation : violations)
        EXPECT_THROW(violation(), EAssertionFailed);
    // The refused SetRouting must have left the earlier routing in place, so the check has to come
    // before any assignment.
    EXPECT_TRUE(config->Routing()->Supporting<YProxySystemRouting>());
}
