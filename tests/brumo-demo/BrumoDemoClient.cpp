/*
 * Speaks to the local download service over HTTPS for the tests and turns unexpected replies into
 * test failures. StartSession posts to the path of the chosen instance and returns a base URL;
 * Call takes that URL with a method's name appended, reduces it to a path through PathOf and posts
 * the JSON. Post and Get return the raw result for tests that expect an error status.
 */
#include "BrumoDemoClient.h"

#include <gtest/gtest.h>

Json StartSessionBody(TBrumoInstance anInstance)
{
    return {{"Client", {{"Version", "1.01.000.0648"}, {"Language", "SK"}}}, {"SourceBrumo", InstanceName(anInstance)}};
}

Json GetProductsBody(const std::string& aUserId, const std::string& aPassword)
{
    return {{"Client", {{"Version", "1.01.000.0648"}, {"Language", "SK"}}},
        {"Authorization", {{"UserId", aUserId}, {"Password", aPassword}}}};
}

Json PrepareBody(const std::string& aUserId, const std::string& aPassword, const std::string& aLicenseNumber)
{
    Json body = GetProductsBody(aUserId, aPassword);
    body["LicenseNumber"] = aLicenseNumber;
    return body;
}

BrumoDemoClient::BrumoDemoClient(int aPort, const QString& aCaCertificatePath)
    : fPort(aPort)
    , fClient("localhost", aPort)
{
    fClient.set_ca_cert_path(aCaCertificatePath.toUtf8().constData());
    fClient.enable_server_certificate_verification(true);
}

std::string TBrumoReceived::Header(const char* aName) const
{
    // The header map of httplib ignores letter case; an absent header gives an empty string.
    const auto header = Headers.find(aName);
    return header == Headers.end() ? std::string() : header->second;
}

std::string BrumoDemoClient::Origin() const
{
    return "https://localhost:" + std::to_string(fPort);
}

std::string BrumoDemoClient::PathOf(const std::string& aUrl) const
{
    if (aUrl.rfind(Origin() + "/", 0) != 0) {
        ADD_FAILURE() << aUrl << " is not a URL of " << Origin();
        return aUrl;
    }
    return aUrl.substr(Origin().size());
}

httplib::Result BrumoDemoClient::Post(const std::string& aPath, const std::string& aBody)
{
    return fClient.Post(aPath, aBody, "application/json; charset=utf-8");
}

httplib::Result BrumoDemoClient::Get(const std::string& aPath, const httplib::Headers& aHeaders)
{
    return fClient.Get(aPath, aHeaders);
}

TBrumoReceived BrumoDemoClient::Receive(const std::string& aPath, const httplib::Headers& aHeaders)
{
    TBrumoReceived received;
    const auto result = fClient.Get(
        aPath, aHeaders,
        [&](const httplib::Response& aResponse) {
            received.Status = aResponse.status;
            received.Headers = aResponse.headers;
            // True lets the body follow; false would cancel the request.
            return true;
        },
        [&](const char* aData, std::size_t aLength) {
            received.Body.append(aData, aLength);
            return true;
        });
    // The result is false after a broken connection, but the callbacks have already stored the
    // status, the headers and the bytes that came.
    received.Complete = static_cast<bool>(result);
    return received;
}

Json BrumoDemoClient::Call(const std::string& aUrl, const Json& aBody)
{
    // A leading slash marks a path, which is sent as it stands.
    const auto reply = Post(aUrl.rfind("/", 0) == 0 ? aUrl : PathOf(aUrl), aBody.dump());
    if (!reply) {
        ADD_FAILURE() << "POST " << aUrl << " failed: " << httplib::to_string(reply.error());
        return Json::object();
    }
    EXPECT_EQ(reply->status, 200) << reply->body;
    EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // With exceptions off, text that is not JSON gives a discarded value, which is no object and
    // so fails below.
    Json json = Json::parse(reply->body, nullptr, false);
    if (!json.is_object()) {
        ADD_FAILURE() << "Not a JSON object: " << reply->body;
        return Json::object();
    }
    return json;
}

std::string BrumoDemoClient::StartSession(TBrumoInstance anInstance)
{
    const std::string path
        = anInstance == biSK ? "/sk/installgate/iginfo/StartSession" : "/installgate/iginfo/StartSession";
    const Json reply = Call(path, StartSessionBody(anInstance));
    const bool answered = reply.contains("ApiBaseUrl") && reply["ApiBaseUrl"].is_string();
    EXPECT_TRUE(answered) << reply.dump();
    return answered ? reply["ApiBaseUrl"].get<std::string>() : std::string();
}
