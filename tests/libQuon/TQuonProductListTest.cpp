/*
 * Checks that a JSON array of products becomes a list in the same order, and that one unreadable
 * element makes the whole creation fail. Both tests start from the same two products and change a
 * freshly parsed copy where they need an error.
 */
#include "TQuonProductList.h"
#include "QuonTestSupport.h"
#include "TestSupport.h"

namespace {

// The names are deliberately not in alphabetical order, so a list that sorted them would be
// noticed. ReleaseDate is left out, which is allowed.
const char* const kProducts = R"([
    {"Name":"Beta","Version":"2.0","LicenseNumber":"B","SubscriptionEndDate":"2025-01-01","SubscriptionValid":true},
    {"Name":"Alpha","Version":"1.0","LicenseNumber":"A","SubscriptionEndDate":"2025-01-01","SubscriptionValid":false}
])";

} // namespace

TEST(TQuonProductListTest, ReadsEveryProductInOrder)
{
    const Ref<YQuonProductList> products = TQuonProductList::Create(Json(kProducts));
    ASSERT_EQ(products->Count(), 2);
    EXPECT_EQ(products->Items(0)->Name(), QStringLiteral("Beta"));
    EXPECT_EQ(products->Items(1)->Name(), QStringLiteral("Alpha"));
    EXPECT_TRUE(TQuonProductList::Create(Json("[]"))->IsEmpty());
}

TEST(TQuonProductListTest, ReadingErrors)
{
    TJsonValue products = Json(kProducts);
    products.push_back(nullptr);
    EXPECT_EQ(ErrorOf<EException>([&] { TQuonProductList::Create(products); }),
        QStringLiteral("EJsonReadingError: Object expected but null read"));
    // Parsed anew to get rid of the null added above, which would otherwise remain in the array as
    // a second error.
    products = Json(kProducts);
    products[1].erase("LicenseNumber");
    EXPECT_EQ(ErrorOf<EException>([&] { TQuonProductList::Create(products); }),
        QStringLiteral("EJsonReadingError: Pair with name \"LicenseNumber\" is missing in object"));
    // A root of null fails an assertion, while a null element, as above, is a reading error.
    EXPECT_TRUE(FailsAssertion([] { TQuonProductList::Create(Json("null")); }));
}
