#pragma once

#include "TProxyDirectRouting.h"
#include "TVellData.h"
#include "TWapiConfig.h"
#include "TWapiOutcome.h"
#include "TWapiRequest.h"
#include "TWapiWebCall.h"
#include "TestHttpsServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

// Web call tests run against real servers on loopback.
class WebCallTest : public ::testing::Test
{
protected:
    // The configurations that DirectConfig makes from now on trust aServer's CA.
    void Trust(const TestHttpsServer& aServer) { fTrustedCaFile = aServer.CaCertificatePath(); }

    // A configuration with the default headers that connects directly, whatever the environment says,
    // and trusts the CA given to Trust.
    Ref<YWapiConfig> DirectConfig() const
    {
        const Ref<YWapiConfig> config = TWapiConfig::Create();
        config->Proxy()->SetRouting(TProxyDirectRouting::Create());
        config->SetExtraCaFile(fTrustedCaFile);
        return config;
    }

    // Without aConfig, from DirectConfig.
    Ref<YWapiRequest> Request(TWapiMethod aMethod, const QString& anUrl, const QByteArray& aBody = {},
        const Ref<YWapiConfig>& aConfig = nullptr) const
    {
        return TWapiRequest::Create(
            aMethod, anUrl, TVellData::CopiedFrom(aBody), aConfig ? aConfig : DirectConfig(), QStringLiteral("test"));
    }

    static Ref<YWapiOutcome> Execute(const Ref<YWapiRequest>& aRequest, const TWapiCallProgress& anOnProgress = {})
    {
        return TWapiWebCall::Create(aRequest)->Execute(anOnProgress);
    }

    static TWapiOutcome* Details(const Ref<YWapiOutcome>& anOutcome) { return anOutcome->GetHidden<TWapiOutcome>(); }
    // The outcome's type by name, readable in failures.
    static QString TypeOf(const Ref<YWapiOutcome>& anOutcome) { return OutcomeTypeName(Details(anOutcome)->Type()); }
    static QString Name(TWapiOutcomeType aType) { return OutcomeTypeName(aType); }
    static QByteArray Body(const Ref<YWapiOutcome>& anOutcome)
    {
        return Details(anOutcome)->Response()->Content()->Bytes();
    }

    // What a server received last at a path.
    struct TLastRequest {
        std::string Method;
        httplib::Headers Headers;
        std::string Body;
    };
    // Answers GET and POST at aPath with anAnswer and keeps each request in rLast.
    static void RecordRequests(
        httplib::Server& aServer, const std::string& aPath, TLastRequest& rLast, const std::string& anAnswer)
    {
        const auto record = [&rLast, anAnswer](const httplib::Request& aRequest, httplib::Response& rResponse) {
            rLast = {aRequest.method, aRequest.headers, aRequest.body};
            rResponse.set_content(anAnswer, "text/plain");
        };
        aServer.Get(aPath, record);
        aServer.Post(aPath, record);
    }

    static QStringList Containing(const QStringList& aLines, const QString& aText) { return aLines.filter(aText); }

private:
    QString fTrustedCaFile = TWapiConfig::Create()->ExtraCaFile();
};
