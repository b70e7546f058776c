/*
 * Checks the configuration of web calls: its defaults, which parts may be empty, and how its parts
 * are shared or copied. The getters hand out the held objects themselves, so a change made through
 * one is a change of the configuration. A copy, by contrast, gets parts of its own, and the tests
 * prove it by changing the original afterwards. The log levels, one of those parts, are tested at
 * the end.
 */
#include "TWapiConfig.h"

#include "EException.h"
#include "TProxyAuthorization.h"
#include "TProxyConfig.h"
#include "TProxyCustomRouting.h"
#include "TTestWapiAuthorization.h"
#include "TWapiHeaders.h"
#include "TWapiLogLevels.h"
#include "TestSupport.h"
#include "WapiBuildSettings.h"

#include <gtest/gtest.h>

TEST(TWapiConfigTest, NewConfigurationHoldsTheDefaults)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();

    const Ref<YWapiHeaders> headers = config->Headers();
    EXPECT_EQ(headers->Count(), 2);
    // StoredKey takes a name in any letter case and returns it as it was stored, so this checks
    // the spelling too.
    EXPECT_EQ(headers->StoredKey(QStringLiteral("user-agent")), QStringLiteral("User-Agent"));
    EXPECT_EQ(headers->Items(QStringLiteral("User-Agent")), QStringLiteral("Mozilla/5.0 (compatible; Wapi/1.0)"));
    EXPECT_EQ(headers->StoredKey(QStringLiteral("accept")), QStringLiteral("Accept"));
    EXPECT_EQ(headers->Items(QStringLiteral("Accept")),
        QStringLiteral("application/json, application/xml, application/octet-stream, text/plain, text/html;q=0.5, "
                       "*/*;q=0.2"));

    EXPECT_TRUE(config->Proxy()->Routing()->Supporting<YProxySystemRouting>());
    EXPECT_FALSE(config->Proxy()->Authorization());
    EXPECT_FALSE(config->Authorization());
    // Compared through Info with a fresh set, so the test does not repeat the default levels.
    EXPECT_EQ(config->LogLevels()->Info(), TWapiLogLevels::Create()->Info());
    EXPECT_EQ(config->ExtraCaFile(), QString::fromUtf8(ZbernikExtraCaFile));
    // Mind the units: the connect limit is in milliseconds, the low-speed one in seconds.
    EXPECT_EQ(config->Timeouts().ConnectMs, 30000);
    EXPECT_EQ(config->Timeouts().LowSpeedSeconds, 60);
}

TEST(TWapiConfigTest, GettersHandOutTheHeldParts)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    // Set through one getter call and read through another: this works only if both return the
    // same object.
    config->Headers()->SetItems(QStringLiteral("X-Client"), QStringLiteral("wizard"));
    config->LogLevels()->SetRequestContent(llDebug);
    EXPECT_EQ(config->Headers()->Items(QStringLiteral("x-client")), QStringLiteral("wizard"));
    EXPECT_EQ(config->LogLevels()->RequestContent(), llDebug);
}

TEST(TWapiConfigTest, RequiredPartsCannotBeEmptied)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    // The refused call must also leave the old part in place, which the checks at the end confirm.
    // Authorization is not in this list, as it may be empty.
    EXPECT_THROW(config->SetProxy(nullptr), EAssertionFailed);
    EXPECT_THROW(config->SetHeaders(nullptr), EAssertionFailed);
    EXPECT_THROW(config->SetLogLevels(nullptr), EAssertionFailed);
    EXPECT_TRUE(config->Proxy());
    EXPECT_TRUE(config->Headers());
    EXPECT_TRUE(config->LogLevels());
}

TEST(TWapiConfigTest, CopyHoldsACopyOfEachPart)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    // Every value set here differs from the default, so a copy that forgot a part and kept its
    // default would be noticed.
    config->SetProxy(TProxyConfig::Create(TProxyCustomRouting::Create(QStringLiteral("proxy.local"), 3128),
        TProxyAuthorization::Create(QStringLiteral("p"), QStringLiteral("q"))));
    config->SetAuthorization(TTestWapiAuthorization::Create(QStringLiteral("jan"), QStringLiteral("secret")));
    config->LogLevels()->SetResponseErrorContent(llTrace);
    config->SetExtraCaFile(QStringLiteral("/etc/ssl/maker.pem"));
    config->SetTimeouts({.ConnectMs = 500, .LowSpeedSeconds = 7});

    const Ref<YWapiConfig> copy = CopyOf<YWapiConfig>(config);
    ASSERT_TRUE(copy);
    // Different objects with equal contents: the identity checks prove the first, the comparison
    // of Info the second.
    EXPECT_FALSE(copy->Proxy()->IsIdentical(config->Proxy().Get()));
    EXPECT_FALSE(copy->Authorization()->IsIdentical(config->Authorization().Get()));
    EXPECT_FALSE(copy->Headers()->IsIdentical(config->Headers().Get()));
    EXPECT_FALSE(copy->LogLevels()->IsIdentical(config->LogLevels().Get()));
    EXPECT_EQ(copy->Info(), config->Info());

    // Changes the original after the copy was made. A shared part would carry the new values into
    // the copy.
    config->Headers()->SetItems(QStringLiteral("Accept"), QStringLiteral("text/html"));
    config->LogLevels()->SetResponseErrorContent(llError);
    // The first 16 characters are exactly "application/json", enough to tell the default from
    // text/html.
    EXPECT_EQ(copy->Headers()->Items(QStringLiteral("Accept")).left(16), QStringLiteral("application/json"));
    EXPECT_EQ(copy->LogLevels()->ResponseErrorContent(), llTrace);
    // Info does not show the CA file or the timeouts, so they need checks of their own.
    EXPECT_EQ(copy->ExtraCaFile(), QStringLiteral("/etc/ssl/maker.pem"));
    EXPECT_EQ(copy->Timeouts().ConnectMs, 500);
    EXPECT_EQ(copy->Timeouts().LowSpeedSeconds, 7);

    // An empty authorization stays empty.
    config->SetAuthorization(nullptr);
    EXPECT_FALSE(CopyOf<YWapiConfig>(config)->Authorization());
}

TEST(TWapiConfigTest, InfoNamesTheFourParts)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    // The proxy and the headers are put in as objects, so their own texts can change without
    // breaking this test. The log levels are spelled out, all six at Info.
    EXPECT_EQ(config->Info(),
        FormatWithObjects(QStringLiteral("Proxy=%o, Authorization=nil, Headers=%o, LogLevels=RequestHeaders=Info, "
                                         "RequestContent=Info, ResponseSuccessHeaders=Info, "
                                         "ResponseSuccessContent=Info, ResponseErrorHeaders=Info, "
                                         "ResponseErrorContent=Info"),
            {config->Proxy(), config->Headers()}));
}

TEST(TWapiLogLevelsTest, EachLevelIsKeptAndNamedInItsPlace)
{
    const Ref<YWapiLogLevels> levels = TWapiLogLevels::Create();
    // Six different levels, so two swapped setters or names would show up in the text.
    levels->SetRequestHeaders(llError);
    levels->SetRequestContent(llWarning);
    levels->SetResponseSuccessHeaders(llNotice);
    levels->SetResponseSuccessContent(llProgress);
    levels->SetResponseErrorHeaders(llDebug);
    levels->SetResponseErrorContent(llTrace);
    const QString info = QStringLiteral("RequestHeaders=Error, RequestContent=Warning, "
                                        "ResponseSuccessHeaders=Notice, ResponseSuccessContent=Progress, "
                                        "ResponseErrorHeaders=Debug, ResponseErrorContent=Trace");
    EXPECT_EQ(levels->Info(), info);

    const Ref<YWapiLogLevels> copy = CopyOf<YWapiLogLevels>(levels);
    EXPECT_EQ(copy->Info(), info);
    // The copy must keep Error, the level it was made with.
    levels->SetRequestHeaders(llInfo);
    EXPECT_EQ(copy->RequestHeaders(), llError);
}
