/*
 * Checks which headers a call really sends, as seen by the receiving server. The first test
 * combines headers of the configuration and the request and compares them with what arrived,
 * including headers that must be absent. The second follows redirects over two servers and records
 * the Authorization header at each stop.
 */
#include "TTestWapiAuthorization.h"
#include "TWapiHeaders.h"
#include "WebCallTesting.h"

#include <map>

namespace {

// Builds a header collection from literal pairs; an empty TWapiHeaders means no headers, which
// differs from the null used in the cases below.
Ref<YWapiHeaders> Headers(std::initializer_list<std::pair<const char*, const char*>> aPairs)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    for (const auto& [name, value] : aPairs)
        headers->SetItems(QString::fromLatin1(name), QString::fromLatin1(value));
    return headers;
}

} // namespace

// libcurl's own lines win, its default Accept and Content-Type give way to the request's headers,
// and nothing else is added: no User-Agent unless the request has one.
TEST_F(WebCallTest, RequestHeadersAreComposedFromTheRequestAndLibcurlsOwnLines)
{
    TestHttpsServer server;
    TLastRequest received;
    RecordRequests(server.Server(), "/", received, "ok");
    server.Start();
    Trust(server);
    // The Host line carries the port, as the test server does not use the default one.
    const std::string host = "localhost:" + std::to_string(server.Port());

    struct TCase {
        const char* Name;
        TWapiMethod Method;
        // Null keeps the headers that the configuration already has; an empty collection replaces
        // them with none.
        Ref<YWapiHeaders> ConfigHeaders;
        Ref<YWapiHeaders> RequestHeaders;
        std::map<std::string, std::string> Present;
        std::vector<std::string> Absent;
    };
    // In the last case the request claims a Content-Length of 1, but the four bytes of "body" are
    // sent, so 4 must arrive. Host likewise stays that of the URL, while X-Custom passes
    // unchanged.
    const TCase cases[] = {
        {"request headers alone", wmPost, TWapiHeaders::Create(),
            Headers({{"Accept", "application/json"}, {"Content-Type", "application/json; charset=utf-8"}}),
            {{"Accept", "application/json"}, {"Content-Type", "application/json; charset=utf-8"}},
            {"User-Agent", "Expect"}},
        {"configuration defaults", wmGet, nullptr, TWapiHeaders::Create(),
            {{"User-Agent", "Mozilla/5.0 (compatible; Wapi/1.0)"},
                {"Accept",
                    "application/json, application/xml, application/octet-stream, text/plain, text/html;q=0.5, "
                    "*/*;q=0.2"}},
            {"Content-Type"}},
        {"no defaults of libcurl", wmPost, TWapiHeaders::Create(), TWapiHeaders::Create(), {},
            {"Accept", "Content-Type", "User-Agent", "Expect"}},
        {"libcurl's own lines win", wmPost, TWapiHeaders::Create(),
            Headers({{"Host", "elsewhere.example"}, {"Content-Length", "1"}, {"X-Custom", "kept"}}),
            {{"Host", host}, {"Content-Length", "4"}, {"X-Custom", "kept"}}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<YWapiConfig> config = DirectConfig();
        if (c.ConfigHeaders)
            config->SetHeaders(c.ConfigHeaders);
        const Ref<YWapiOutcome> outcome = Execute(TWapiRequest::Create(c.Method, server.Url(QStringLiteral("/")),
            c.RequestHeaders, TVellData::CopiedFrom(QByteArray("body")), config, QStringLiteral("test")));
        ASSERT_EQ(TypeOf(outcome), Name(otSuccessHttpResponse));
        for (const auto& [name, value] : c.Present) {
            // Exactly one occurrence is required: a header sent twice, once by libcurl and once
            // from the request, would fail here even if the first value were right.
            ASSERT_EQ(received.Headers.count(name), 1u) << name;
            EXPECT_EQ(received.Headers.find(name)->second, value) << name;
        }
        for (const std::string& name : c.Absent)
            EXPECT_EQ(received.Headers.count(name), 0u) << name;
        // The GET request is given the same body, but the body must not be sent.
        EXPECT_EQ(received.Body, c.Method == wmPost ? "body" : "");
    }
}

// Server credentials go with the first request, and only to the origin the request named: not to
// the host a redirect leads to.
TEST_F(WebCallTest, ServerCredentialsGoOnlyToTheRequestsOrigin)
{
    TestHttpServer elsewhere;
    // Starts with a value that no request produces, so the empty string at the end proves that the
    // handler ran and found no header.
    std::string elsewhereAuthorization = "none";
    elsewhere.Server().Get("/", [&](const httplib::Request& aRequest, httplib::Response& rResponse) {
        elsewhereAuthorization = aRequest.get_header_value("Authorization");
        rResponse.set_content("elsewhere", "text/plain");
    });
    elsewhere.Start();
    TestHttpServer origin;
    std::vector<std::string> originAuthorizations;
    // The first redirect stays on this server and the second leaves it, so the credentials must
    // arrive here twice and then stop.
    origin.Server().Get("/start", [&](const httplib::Request& aRequest, httplib::Response& rResponse) {
        originAuthorizations.push_back(aRequest.get_header_value("Authorization"));
        rResponse.set_redirect("/again");
    });
    origin.Server().Get("/again", [&](const httplib::Request& aRequest, httplib::Response& rResponse) {
        originAuthorizations.push_back(aRequest.get_header_value("Authorization"));
        rResponse.set_redirect(elsewhere.Url(QStringLiteral("/")).toStdString());
    });
    origin.Start();
    const Ref<YWapiRequest> request = Request(wmGet, origin.Url(QStringLiteral("/start")));
    request->SetAuthorization(TTestWapiAuthorization::Create(QStringLiteral("user"), QStringLiteral("hunter2")));

    const Ref<YWapiOutcome> outcome = Execute(request);

    ASSERT_EQ(TypeOf(outcome), Name(otSuccessHttpResponse));
    EXPECT_EQ(Body(outcome), "elsewhere");
    // Both entries are filled, the first included, so the credentials were sent without waiting
    // for a 401.
    EXPECT_EQ(originAuthorizations, std::vector<std::string>(2, "Basic dXNlcjpodW50ZXIy"));
    EXPECT_EQ(elsewhereAuthorization, "");
}
