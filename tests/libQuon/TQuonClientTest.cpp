/*
 * Checks how a client is written as JSON and as info text, and that it needs a version.
 */
#include "TQuonClient.h"
#include "QuonTestSupport.h"
#include "TVellVersion.h"
#include "TestSupport.h"

TEST(TQuonClientTest, JsonAndInfo)
{
    // The parts after the first are padded to two, three and four digits: 1, 5, 17 become 01, 005,
    // 0017.
    const Ref<YQuonClient> cz = TQuonClient::Create(TVellVersion::Create(2, 1, 5, 17), clCZ);
    EXPECT_EQ(cz->ToJson().dump(), R"({"Version":"2.01.005.0017","Language":"CZ"})");
    EXPECT_EQ(cz->Info(), QStringLiteral("<TQuonClient: Version=2.01.005.0017, Language=CZ>"));

    // Longer parts are not cut.
    const Ref<YQuonClient> sk = TQuonClient::Create(TVellVersion::Create(10, 12, 1234, 56789), clSK);
    EXPECT_EQ(sk->ToJson().dump(), R"({"Version":"10.12.1234.56789","Language":"SK"})");
    EXPECT_EQ(sk->Language(), clSK);
}

TEST(TQuonClientTest, VersionIsRequired)
{
    EXPECT_TRUE(FailsAssertion([] { TQuonClient::Create(nullptr, clSK); }));
}
