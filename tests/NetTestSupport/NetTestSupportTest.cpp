/*
 * Sends real httplib requests to the local test servers over the loopback. Each test registers its
 * handler before Start(), then sets a client that must get through against one that must not.
 */
#include "TestHttpsServer.h"
#include "TestProxy.h"

#include <gtest/gtest.h>

// The test servers themselves: a client that trusts the test CA reaches the HTTPS server, one that
// does not is refused, and the proxy demands its credentials.
TEST(NetTestSupportTest, HttpsServerVerifiesAgainstItsOwnCa)
{
    TestHttpsServer server;
    server.Server().Get("/hello",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("hi", "text/plain"); });
    server.Start();

    // With verification on, httplib also checks this host name against the certificate, so it
    // can't be swapped freely for an address.
    httplib::SSLClient trusting("localhost", server.Port());
    trusting.set_ca_cert_path(server.CaCertificatePath().toUtf8().constData());
    trusting.enable_server_certificate_verification(true);
    auto reply = trusting.Get("/hello");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->body, "hi");

    // Never started: only its CA file is used. The refusal shows that the two servers have
    // different CAs.
    TestHttpsServer other;
    httplib::SSLClient stranger("localhost", server.Port());
    stranger.set_ca_cert_path(other.CaCertificatePath().toUtf8().constData());
    stranger.enable_server_certificate_verification(true);
    EXPECT_FALSE(stranger.Get("/hello"));
}

TEST(NetTestSupportTest, ProxyDemandsBasicAuthentication)
{
    TestHttpServer server;
    server.Server().Get("/hello",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("hi", "text/plain"); });
    server.Start();
    TestProxy proxy("tester", "secret");

    httplib::Client anonymous("127.0.0.1", server.Port());
    anonymous.set_proxy("127.0.0.1", proxy.Port());
    auto refused = anonymous.Get("/hello");
    // A refusal by the proxy is still a complete HTTP reply, so the result is set and holds the
    // status; an unset result would mean that the exchange itself failed.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 407);

    httplib::Client known("127.0.0.1", server.Port());
    known.set_proxy("127.0.0.1", proxy.Port());
    known.set_proxy_basic_auth("tester", "secret");
    auto passed = known.Get("/hello");
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->status, 200);
    EXPECT_EQ(passed->body, "hi");
}
