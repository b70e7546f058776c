/*
 * Checks the two results a service call can carry, TQuonReply and TQuonBrumoError: what they are
 * created with comes back from their getters, Info describes them, and missing arguments fail an
 * assertion.
 */
#include "TQuonReply.h"
#include "QuonTestSupport.h"
#include "TQuonBrumoError.h"
#include "TQuonJson.h"
#include "TVellStringList.h"
#include "TestSupport.h"

TEST(TQuonReplyTest, Reply)
{
    const Ref<YQuonJson> json = TQuonJson::Parse(QStringLiteral(R"({"ApiBaseUrl":"https://example.test/api"})"));
    const Ref<YVellStringList> details = TVellStringList::CreateWithItems({NullableString(QStringLiteral("GET"))});
    const Ref<YQuonReply> reply = TQuonReply::Create(json, details);
    EXPECT_TRUE(reply->Json()->IsIdentical(json.Get()));
    EXPECT_TRUE(reply->TechDetails()->IsIdentical(details.Get()));
    // Info shows the Json but not the technical details, so details added there would break this
    // text.
    EXPECT_EQ(
        reply->Info(), QStringLiteral(R"(<TQuonReply: Json=<TQuonJson: {"ApiBaseUrl":"https://example.test/api"}>>)"));

    EXPECT_TRUE(FailsAssertion([&] { TQuonReply::Create(nullptr, details); }));
    EXPECT_TRUE(FailsAssertion([&] { TQuonReply::Create(json, nullptr); }));
}

TEST(TQuonReplyTest, BrumoError)
{
    const Ref<YVellStringList> details = TVellStringList::CreateWithItems({NullableString(QStringLiteral("GET"))});
    const Ref<YQuonBrumoError> error
        = TQuonBrumoError::Create(QStringLiteral("AccessDenied"), QStringLiteral("Zlé heslo"), details);
    EXPECT_EQ(error->Identifier(), QStringLiteral("AccessDenied"));
    EXPECT_EQ(error->Message(), QStringLiteral("Zlé heslo"));
    EXPECT_TRUE(error->TechDetails()->IsIdentical(details.Get()));
    // Takes the details' part from their own Info, so this check doesn't depend on how a list is
    // written out.
    EXPECT_EQ(error->Info(),
        "<TQuonBrumoError: Identifier=AccessDenied, Message=\"Zlé heslo\", TechDetails=" + details->Info() + ">");

    // QString() is a null string; the test says nothing about strings that are empty but not null.
    EXPECT_TRUE(FailsAssertion([&] { TQuonBrumoError::Create(QString(), QStringLiteral("m"), details); }));
    EXPECT_TRUE(FailsAssertion([&] { TQuonBrumoError::Create(QStringLiteral("i"), QString(), details); }));
    EXPECT_TRUE(FailsAssertion([] { TQuonBrumoError::Create(QStringLiteral("i"), QStringLiteral("m"), nullptr); }));
}
