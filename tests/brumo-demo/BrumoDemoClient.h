#pragma once

#include "BrumoDemo.h"

#include <QString>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

// Request bodies as a client of the service builds them.
Json StartSessionBody(TBrumoInstance anInstance);
Json GetProductsBody(const std::string& aUserId, const std::string& aPassword);
Json PrepareBody(const std::string& aUserId, const std::string& aPassword, const std::string& aLicenseNumber);

// What a GET received, also when the connection broke during the body.
struct TBrumoReceived {
    // 0 when no answer began.
    int Status = 0;
    httplib::Headers Headers;
    std::string Body;
    // Whether the whole body arrived.
    bool Complete = false;

    std::string Header(const char* aName) const;
};

// A client of the local download service over HTTPS, verifying the server against the given CA.
class BrumoDemoClient
{
public:
    BrumoDemoClient(int aPort, const QString& aCaCertificatePath);

    // "https://localhost:<port>"
    std::string Origin() const;
    // The path of a URL that this server handed out; fails the test for any other URL.
    std::string PathOf(const std::string& aUrl) const;

    httplib::Result Post(const std::string& aPath, const std::string& aBody);
    httplib::Result Get(const std::string& aPath, const httplib::Headers& aHeaders = {});
    TBrumoReceived Receive(const std::string& aPath, const httplib::Headers& aHeaders = {});

    // POSTs aBody to the URL (or path) and returns the JSON object of the HTTP 200 reply; an
    // empty object after a test failure when there is none.
    Json Call(const std::string& aUrl, const Json& aBody);
    // The "ApiBaseUrl" of a new session at the instance.
    std::string StartSession(TBrumoInstance anInstance);

private:
    int fPort;
    httplib::SSLClient fClient;
};
