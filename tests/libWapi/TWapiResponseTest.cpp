/*
 * Checks how a response is put together from status, headers, content and id, and how it describes
 * itself. In contrast to a request, a response keeps the objects it is given, so later changes to
 * them show through. The contract on the status holds both at creation and when it is replaced
 * later.
 */
#include "TWapiResponse.h"

#include "EException.h"
#include "TVellData.h"
#include "TWapiHeaders.h"
#include "TWapiResponseStatus.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(TWapiResponseTest, ShortFormsMakeTheirOwnEmptyParts)
{
    const Ref<YVellData> body = TVellData::CopiedFrom(QByteArray("abc"));
    const Ref<YWapiResponse> bare = TWapiResponse::Create(204, QStringLiteral("No Content"), QStringLiteral("a"));
    const Ref<YWapiResponse> withBody = TWapiResponse::Create(200, QStringLiteral("OK"), body, QStringLiteral("b"));

    EXPECT_EQ(bare->Status()->Code(), 204);
    EXPECT_EQ(bare->Status()->Text(), QStringLiteral("No Content"));
    // Parts that were not given are empty objects and not null, so callers may use them without a
    // check.
    EXPECT_TRUE(bare->Headers()->IsEmpty());
    EXPECT_TRUE(bare->Content()->IsEmpty());
    EXPECT_EQ(bare->Id(), QStringLiteral("a"));
    // The body received is kept as it is, not copied.
    EXPECT_TRUE(withBody->Content()->IsIdentical(body.Get()));
    EXPECT_TRUE(withBody->Headers()->IsEmpty());
}

TEST(TWapiResponseTest, ContentTypeIsReadFromTheHeaderEachTime)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    const Ref<YWapiResponse> response
        = TWapiResponse::Create(200, QStringLiteral("OK"), headers, TVellData::Create(), QString());
    // Without the header both parts of the content type are empty; that is no error.
    EXPECT_EQ(response->ContentType().Mime, QString());
    EXPECT_EQ(response->ContentType().Charset, QString());

    // The header is added to the caller's own set after the response was made. It is seen because
    // the response shares that set and does not remember an earlier answer. Type and charset come
    // out in lower case, whatever the header's spelling.
    headers->SetItems(QStringLiteral("content-type"), QStringLiteral("Application/JSON; charset=UTF-8"));
    EXPECT_EQ(response->ContentType().Mime, QStringLiteral("application/json"));
    EXPECT_EQ(response->ContentType().Charset, QStringLiteral("utf-8"));
}

TEST(TWapiResponseTest, ContractViolations)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    const Ref<YVellData> body = TVellData::Create();
    const Ref<YWapiResponseStatus> ok = TWapiResponseStatus::Create(200, QStringLiteral("OK"));
    EXPECT_THROW(TWapiResponse::Create(Ref<YWapiResponseStatus>(), headers, body, QString()), EAssertionFailed);
    // A status code of 0 is refused, also in the short form that makes its own status.
    EXPECT_THROW(TWapiResponse::Create(0, QString(), QString()), EAssertionFailed);
    EXPECT_THROW(TWapiResponse::Create(ok, Ref<YWapiHeaders>(), body, QString()), EAssertionFailed);
    EXPECT_THROW(TWapiResponse::Create(ok, headers, Ref<YVellData>(), QString()), EAssertionFailed);

    const Ref<YWapiResponse> response = TWapiResponse::Create(ok, headers, body, QString());
    // Replacing the status follows the same rules as creation: null and code 0 both throw, and a
    // valid status is still accepted afterwards.
    EXPECT_THROW(response->SetStatus(nullptr), EAssertionFailed);
    EXPECT_THROW(response->SetStatus(TWapiResponseStatus::Create(0, QStringLiteral("?"))), EAssertionFailed);
    response->SetStatus(TWapiResponseStatus::Create(404, QStringLiteral("Not Found")));
    EXPECT_EQ(response->Status()->Code(), 404);
}

TEST(TWapiResponseTest, InfoTexts)
{
    const Ref<YWapiResponseStatus> status = TWapiResponseStatus::Create(200, QStringLiteral("OK"));
    EXPECT_EQ(status->Info(), QStringLiteral("200:\"OK\""));
    // Copying a status gives back the same object, so a copy must not be counted on to be
    // separate.
    EXPECT_TRUE(CopyOf<YWapiResponseStatus>(status)->IsIdentical(status.Get()));

    const Ref<YVellData> body = TVellData::CopiedFrom(QByteArray("abc"));
    // An empty id is left out together with its label.
    EXPECT_EQ(TWapiResponse::Create(200, QStringLiteral("OK"), body, QString())->Info(),
        QStringLiteral("Status=200:\"OK\", Content=<TVellData: Size=3, Preview=[abc]>"));
    // An empty status text, unlike an empty id, still appears, as a pair of quotes after the code.
    EXPECT_EQ(TWapiResponse::Create(404, QString(), body, QStringLiteral("Download"))->Info(),
        QStringLiteral("Id=\"Download\", Status=404:\"\", Content=<TVellData: Size=3, Preview=[abc]>"));
}
