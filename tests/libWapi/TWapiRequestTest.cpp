/*
 * Checks how a web request is put together from a method, a URL, optional headers and body, and a
 * configuration, and how it then turns itself into a call. The tests build a configuration, hand
 * it to one of the Create forms and inspect the parts of the resulting request. Much of the
 * checking is about ownership: parts are compared by identity, or altered afterwards, to show that
 * a request holds its own copies. Two test doubles replace the HTTP call and its factory, so that
 * NewCall can be followed without any network traffic.
 */
#include "TWapiRequest.h"

#include "EException.h"
#include "TProxyAuthorization.h"
#include "TProxyConfig.h"
#include "TProxyCustomRouting.h"
#include "TTestWapiAuthorization.h"
#include "TVellData.h"
#include "TWapiConfig.h"
#include "TWapiHeaders.h"
#include "TWapiWebCall.h"
#include "TestSupport.h"
#include "YWapiCall.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Url = QStringLiteral("https://brumo.local/api/StartSession");

// Names and values are read as Latin-1, so plain ASCII literals arrive unchanged.
Ref<YWapiHeaders> HeadersOf(std::initializer_list<std::pair<const char*, const char*>> aPairs)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    for (const auto& [name, value] : aPairs)
        headers->SetItems(QString::fromLatin1(name), QString::fromLatin1(value));
    return headers;
}

// The length is found from the terminating zero, so a body with a zero byte inside would be cut
// off there.
Ref<YVellData> DataOf(const char* aText)
{
    return TVellData::CopiedFrom(QByteArray(aText));
}

// A call that only remembers its request.
class TRecordedCall : public TVellObject, public virtual YWapiCall
{
    VELL_CLASS(TRecordedCall)

public:
    static Ref<TRecordedCall> Create(const Ref<YWapiRequest>& aRequest) { return Adopt(new TRecordedCall(aRequest)); }
    // Nothing is sent and there is no outcome; a test that uses this call may look at it but must
    // not rely on a result.
    Ref<YWapiOutcome> Execute(const TWapiCallProgress&) override { return nullptr; }
    // Read through the request, so the call must have been made with a non-null one.
    QString Id() const override { return fRequest->Id(); }
    // Keeps the very reference it was given, which lets a test prove by identity that NewCall
    // passed the request itself to the factory and not a copy.
    const Ref<YWapiRequest> fRequest;

protected:
    explicit TRecordedCall(const Ref<YWapiRequest>& aRequest)
        : fRequest(aRequest)
    { }
};

// Makes calls of another kind than HTTP; with fReturnsNone set, makes none at all.
class TRecordingCallFactory : public TVellObject, public virtual YWapiCallFactory
{
    VELL_CLASS(TRecordingCallFactory)

public:
    static Ref<TRecordingCallFactory> Create() { return Adopt(new TRecordingCallFactory()); }
    Ref<YWapiCall> CreateCall(const Ref<YWapiRequest>& aRequest) override
    {
        if (fReturnsNone)
            return nullptr;
        return TRecordedCall::Create(aRequest);
    }
    // Public and changeable so that one test can get a call from the factory first and then have
    // the same factory fail.
    bool fReturnsNone = false;

protected:
    TRecordingCallFactory() = default;
};

} // namespace

TEST(TWapiRequestTest, EachFormTakesTheBodyAndHeadersItIsGiven)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    const Ref<YVellData> body = DataOf("{\"a\":1}");
    const Ref<YWapiHeaders> own = HeadersOf({{"X-Task", "7"}});
    // The request is made by a function rather than stored, so that it is built inside the loop,
    // where a failure is reported with the name of the form. An empty contentType or task means
    // that the header must be missing or empty.
    struct Case {
        const char* form;
        std::function<Ref<YWapiRequest>()> create;
        QByteArray content;
        QString contentType;
        QString task;
    };
    // The lambdas capture config, body and own by reference, which is sound because these outlive
    // the loop. The "body" row expects no content type although the body is JSON: the type is not
    // guessed from the bytes.
    const Case cases[] = {
        {"method, url", [&] { return TWapiRequest::Create(wmGet, Url, config, QStringLiteral("id")); }, {}, {}, {}},
        {"body", [&] { return TWapiRequest::Create(wmPost, Url, body, config, QStringLiteral("id")); }, "{\"a\":1}", {},
            {}},
        {"content type, body",
            [&] {
                return TWapiRequest::Create(
                    wmPost, Url, QStringLiteral("application/json"), body, config, QStringLiteral("id"));
            },
            "{\"a\":1}", QStringLiteral("application/json"), {}},
        {"headers", [&] { return TWapiRequest::Create(wmGet, Url, own, config, QStringLiteral("id")); }, {}, {},
            QStringLiteral("7")},
        {"headers, body", [&] { return TWapiRequest::Create(wmPut, Url, own, body, config, QStringLiteral("id")); },
            "{\"a\":1}", {}, QStringLiteral("7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const Ref<YWapiRequest> request = c.create();
        EXPECT_EQ(request->Url(), Url);
        EXPECT_EQ(request->Id(), QStringLiteral("id"));
        // Even the forms without a body must yield a content object, merely an empty one. The
        // assertion stops the test before the next line would dereference null.
        ASSERT_TRUE(request->Content());
        EXPECT_EQ(request->Content()->Bytes(), c.content);
        EXPECT_EQ(request->Headers()->Items(QStringLiteral("Content-Type")), c.contentType);
        EXPECT_EQ(request->Headers()->Items(QStringLiteral("X-Task")), c.task);
        // The configuration's defaults are always there.
        EXPECT_EQ(request->Headers()->Items(QStringLiteral("User-Agent")),
            config->Headers()->Items(QStringLiteral("User-Agent")));
        // A header set shared with the configuration would carry X-Task over into later requests
        // made from the same configuration.
        EXPECT_FALSE(request->Headers()->IsIdentical(config->Headers().Get()));
    }
}

TEST(TWapiRequestTest, OwnHeaderReplacesTheConfigurationsWhateverTheLetterCase)
{
    const Ref<YWapiRequest> request
        = TWapiRequest::Create(wmGet, Url, HeadersOf({{"accept", "x"}}), TWapiConfig::Create(), QString());
    // The configuration starts with two headers, Accept among them. A count of 2 shows that
    // "accept" took the place of "Accept"; had the names been compared by exact case, there would
    // be 3.
    EXPECT_EQ(request->Headers()->Count(), 2);
    // Lookup ignores letter case, but the spelling kept is that of the request's own header.
    EXPECT_EQ(request->Headers()->StoredKey(QStringLiteral("Accept")), QStringLiteral("accept"));
    EXPECT_EQ(request->Headers()->Items(QStringLiteral("Accept")), QStringLiteral("x"));
}

TEST(TWapiRequestTest, EmptyContentTypeKeepsTheConfigurations)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    config->Headers()->SetItems(QStringLiteral("Content-Type"), QStringLiteral("text/plain"));
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmPost, Url, QString(), DataOf("x"), config, QString());
    // The two default headers plus the Content-Type set above; the empty type passed to Create
    // neither removes nor blanks it.
    EXPECT_EQ(request->Headers()->Count(), 3);
    EXPECT_EQ(request->Headers()->Items(QStringLiteral("content-type")), QStringLiteral("text/plain"));
}

TEST(TWapiRequestTest, LaterChangesToConfigurationAndBodyDoNotReachABuiltRequest)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    // Authorization, CA file and timeouts get distinct values before the request is built, so that
    // resetting them later would show if the request still looked at the configuration.
    config->SetAuthorization(TTestWapiAuthorization::Create(QStringLiteral("jan"), QStringLiteral("secret")));
    config->SetExtraCaFile(QStringLiteral("/etc/ssl/first.pem"));
    config->SetTimeouts({.ConnectMs = 500, .LowSpeedSeconds = 7});
    const Ref<YVellData> body = DataOf("first");
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmPost, Url, body, config, QStringLiteral("t"));
    // Taken before the changes, so that the comparison at the end also covers whatever the single
    // checks leave out.
    const QString info = request->Info();

    // Changes the same object that was passed to Create; 11 is the length of the text without its
    // terminating zero. A request that had kept the reference would now show "second body".
    body->CopyFrom("second body", 11);
    config->Headers()->SetItems(QStringLiteral("Accept"), QStringLiteral("text/html"));
    config->Headers()->SetItems(QStringLiteral("X-Late"), QStringLiteral("1"));
    // The proxy is altered in place, not replaced, so copying just the reference to it would not
    // be enough to pass.
    config->Proxy()->SetRouting(TProxyCustomRouting::Create(QStringLiteral("proxy.local"), 8080));
    config->Proxy()->SetAuthorization(TProxyAuthorization::Create(QStringLiteral("p"), QStringLiteral("q")));
    config->SetAuthorization(nullptr);
    config->LogLevels()->SetRequestHeaders(llTrace);
    config->SetExtraCaFile(QString());
    config->SetTimeouts({});

    EXPECT_EQ(request->Content()->Bytes(), QByteArray("first"));
    // Still the two headers from the time of building; X-Late would have made it 3.
    EXPECT_EQ(request->Headers()->Count(), 2);
    EXPECT_EQ(request->Headers()->Items(QStringLiteral("X-Late")), QString());
    // The routing in force when the request was built, before the custom one was set on the
    // configuration.
    EXPECT_TRUE(request->Proxy()->Routing()->Supporting<YProxySystemRouting>());
    EXPECT_FALSE(request->Proxy()->Authorization());
    ASSERT_TRUE(request->Authorization());
    EXPECT_EQ(request->Authorization()->UserName(), QStringLiteral("jan"));
    EXPECT_EQ(request->LogLevels()->RequestHeaders(), llInfo);
    EXPECT_EQ(request->ExtraCaFile(), QStringLiteral("/etc/ssl/first.pem"));
    EXPECT_EQ(request->Timeouts().ConnectMs, 500);
    EXPECT_EQ(request->Timeouts().LowSpeedSeconds, 7);
    EXPECT_EQ(request->Info(), info);
}

TEST(TWapiRequestTest, ContractViolations)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    const Ref<YVellData> body = TVellData::Create();
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    // In each of these calls a single argument breaks the contract: the empty URL, the
    // configuration, the headers, then the body. The null references are typed because the type
    // selects the form of Create under test.
    EXPECT_THROW(TWapiRequest::Create(wmGet, QString(), config, QString()), EAssertionFailed);
    EXPECT_THROW(TWapiRequest::Create(wmGet, Url, Ref<YWapiConfig>(), QString()), EAssertionFailed);
    EXPECT_THROW(TWapiRequest::Create(wmGet, Url, Ref<YWapiHeaders>(), body, config, QString()), EAssertionFailed);
    EXPECT_THROW(TWapiRequest::Create(wmGet, Url, headers, Ref<YVellData>(), config, QString()), EAssertionFailed);
}

TEST(TWapiRequestTest, CopyKeepsMethodUrlAndIdAndCopiesTheRest)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    config->SetAuthorization(TTestWapiAuthorization::Create(QStringLiteral("jan"), QStringLiteral("secret")));
    config->SetExtraCaFile(QStringLiteral("/etc/ssl/maker.pem"));
    config->SetTimeouts({.ConnectMs = 500, .LowSpeedSeconds = 7});
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmPatch, Url, DataOf("body"), config, QStringLiteral("t"));

    const Ref<YWapiRequest> copy = CopyOf<YWapiRequest>(request);
    ASSERT_TRUE(copy);
    // Equal texts here, together with the differing identities below, show that the parts were
    // copied with their contents and not shared or left out.
    EXPECT_EQ(copy->Info(), request->Info());
    EXPECT_FALSE(copy->Headers()->IsIdentical(request->Headers().Get()));
    EXPECT_FALSE(copy->Content()->IsIdentical(request->Content().Get()));
    EXPECT_FALSE(copy->Proxy()->IsIdentical(request->Proxy().Get()));
    EXPECT_FALSE(copy->Authorization()->IsIdentical(request->Authorization().Get()));
    EXPECT_FALSE(copy->LogLevels()->IsIdentical(request->LogLevels().Get()));

    // The original is changed after copying, both inside its parts and in its own fields, so
    // either kind of sharing would show up in the copy.
    request->Content()->Append("!", 1);
    request->Headers()->SetItems(QStringLiteral("X-After"), QStringLiteral("1"));
    request->SetMethod(wmGet);
    request->SetUrl(QStringLiteral("https://other.local/"));
    EXPECT_EQ(copy->Content()->Bytes(), QByteArray("body"));
    EXPECT_EQ(copy->Headers()->Items(QStringLiteral("X-After")), QString());
    EXPECT_EQ(copy->Method(), wmPatch);
    EXPECT_EQ(copy->Url(), Url);
    EXPECT_EQ(copy->ExtraCaFile(), QStringLiteral("/etc/ssl/maker.pem"));
    EXPECT_EQ(copy->Timeouts().ConnectMs, 500);
    EXPECT_EQ(copy->Timeouts().LowSpeedSeconds, 7);
}

TEST(TWapiRequestTest, NewCallWithoutAFactoryIsAnHttpCall)
{
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmGet, Url, TWapiConfig::Create(), QStringLiteral("t"));
    const Ref<YWapiCall> call = request->NewCall();
    ASSERT_TRUE(call);
    // Looks behind the interface at the concrete class of the call.
    EXPECT_TRUE(call->Hiding<TWapiWebCall>());
    EXPECT_EQ(call->Id(), QStringLiteral("t"));
    // An explicit null factory counts as no factory and is not an error.
    EXPECT_TRUE(request->NewCall(nullptr)->Hiding<TWapiWebCall>());
}

TEST(TWapiRequestTest, NewCallWithAFactoryComesFromTheFactory)
{
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmGet, Url, TWapiConfig::Create(), QStringLiteral("t"));
    const Ref<TRecordingCallFactory> factory = TRecordingCallFactory::Create();

    const Ref<YWapiCall> call = request->NewCall(factory);
    ASSERT_TRUE(call);
    // The concrete class is needed to reach fRequest, which the call interface does not offer.
    EXPECT_TRUE(call->GetHidden<TRecordedCall>()->fRequest->IsIdentical(request.Get()));
    EXPECT_EQ(call->Id(), QStringLiteral("t"));

    factory->fReturnsNone = true;
    // A factory that returns null breaks the contract, so NewCall throws instead of handing the
    // null on to its caller.
    EXPECT_THROW(request->NewCall(factory), EAssertionFailed);
}

TEST(TWapiRequestTest, InfoStartsWithTheIdOnlyWhenThereIsOne)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    config->SetAuthorization(TTestWapiAuthorization::Create(QStringLiteral("jan"), QStringLiteral("secret")));
    for (const QString& id : {QString(), QStringLiteral("GetProducts")}) {
        const Ref<YWapiRequest> request = TWapiRequest::Create(wmPost, Url, DataOf("abc"), config, id);
        // The three %o are filled in order from the list. Headers, proxy and authorization are
        // taken from the request itself, so this test fixes their place in the text but not their
        // wording; method, URL and content are spelled out.
        const QString rest = FormatWithObjects(
            QStringLiteral("Method=POST, Url=https://brumo.local/api/StartSession, Headers=%o, "
                           "Content=<TVellData: Size=3, Preview=[abc]>, Proxy=%o, Authorization=%o"),
            {request->Headers(), request->Proxy(), request->Authorization()});
        EXPECT_EQ(request->Info(), id.isEmpty() ? rest : QStringLiteral("Id=\"GetProducts\", ") + rest);
    }
}

TEST(TWapiRequestTest, BodyFileSettingsAreCopiedAndResumabilityShownOnlyWhenSet)
{
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmGet, Url, TWapiConfig::Create(), QStringLiteral("t"));
    // Serves as the baseline: setting the path must leave the text as it is, and setting the flag
    // must add just its own entry at the end.
    const QString plain = request->Info();
    request->SetBodyFilePath(QStringLiteral("/tmp/body"));
    EXPECT_FALSE(request->BodyFileResumable());
    EXPECT_EQ(request->Info(), plain);

    request->SetBodyFileResumable(true);
    EXPECT_EQ(request->Info(), plain + QStringLiteral(", BodyFileResumable=true"));
    const Ref<YWapiRequest> copy = CopyOf<YWapiRequest>(request);
    EXPECT_EQ(copy->BodyFilePath(), QStringLiteral("/tmp/body"));
    EXPECT_TRUE(copy->BodyFileResumable());
    EXPECT_EQ(copy->Info(), request->Info());
}
