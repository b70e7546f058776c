/*
 * Checks that credentials reach the JSON unchanged while the info text masks the password.
 */
#include "TQuonAuthorization.h"
#include "QuonTestSupport.h"
#include "TestSupport.h"

TEST(TQuonAuthorizationTest, JsonCarriesBothAsGiven)
{
    // The outer spaces would reveal trimming, the quote wrong escaping and the ž a wrong encoding.
    const Ref<YQuonAuthorization> authorization
        = TQuonAuthorization::Create(QStringLiteral(" jan "), QStringLiteral("p\"w ž"));
    EXPECT_EQ(QString::fromStdString(authorization->ToJson().dump()),
        QStringLiteral(R"({"UserId":" jan ","Password":"p\"w ž"})"));
    EXPECT_EQ(authorization->UserId(), QStringLiteral(" jan "));
    EXPECT_EQ(authorization->Password(), QStringLiteral("p\"w ž"));
}

TEST(TQuonAuthorizationTest, InfoShowsNeitherThePasswordNorItsLength)
{
    // One character and forty must both give three asterisks, and a password equal to the user id
    // must leave that id readable.
    const QString passwords[]
        = {QString(), QStringLiteral("x"), QStringLiteral("secret"), QString(40, u'*'), QStringLiteral("jan")};
    for (const QString& password : passwords) {
        const QString info = TQuonAuthorization::Create(QStringLiteral("jan"), password)->Info();
        EXPECT_EQ(info, QStringLiteral("<TQuonAuthorization: UserId=\"jan\", Password=\"***\">")) << password.size();
    }
}
