/*
 * Checks the objects that box an integer or a text. The null value has no box and a missing box
 * unwraps to the null value, so wrapping and unwrapping mirror each other. The rest pins down what
 * code that holds boxes as plain objects relies on: equality and hash that agree, the info text,
 * and a copy that is the same object.
 */
#include "TVellInteger.h"
#include "TVellString.h"
#include "TestSupport.h"
#include "Vell.h"

#include <gtest/gtest.h>

TEST(BoxedValuesTest, TheNullValueCannotBeBoxed)
{
    // Create treats the null value as a programming error, while Wrap below answers it with no
    // box. Only the start of the message is compared, since more text follows the bracket.
    EXPECT_TRUE(MessageOf<EAssertionFailed>([] {
        TVellInteger::Create(NullInteger);
    }).startsWith(QStringLiteral("TVellInteger cannot wrap NULL value. (")));
    EXPECT_TRUE(MessageOf<EAssertionFailed>([] {
        TVellString::Create(NullString);
    }).startsWith(QStringLiteral("TVellString cannot wrap NULL value. (")));
    EXPECT_FALSE(TVellInteger::Wrap(NullInteger));
    EXPECT_FALSE(TVellString::Wrap(NullString));
}

TEST(BoxedValuesTest, WrapAndUnwrapRoundTrip)
{
    for (NullableInteger value : {0, -1, 42, INT32_MAX, INT32_MIN + 1}) {
        const Ref<YVellInteger> box = TVellInteger::Wrap(value);
        // The ASSERT ends the test before a missing box would be dereferenced.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->Unwrap(), value);
        EXPECT_EQ(UnwrapIntegerOrNull(box), value);
        NullableInteger unwrapped = 0;
        TVellInteger::Unwrapped(box.Get(), unwrapped);
        EXPECT_EQ(unwrapped, value);
    }
    // A default QString is a text like others here and must get a box, unlike NullString.
    for (const QString& text : {QString(), QStringLiteral("Abc"), QStringLiteral("{NULLstring} ")}) {
        const Ref<YVellString> box = TVellString::Wrap(text);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->Unwrap(), text);
        EXPECT_EQ(UnwrapStringOrNull(box), text);
        NullableString unwrapped;
        TVellString::Unwrapped(box.Get(), unwrapped);
        EXPECT_EQ(unwrapped, text);
    }
}

TEST(BoxedValuesTest, NilUnwrapsToTheNullValue)
{
    // Starts at 0, a value that can be boxed, so the check fails if unwrapping nil leaves the
    // variable alone.
    NullableInteger integer = 0;
    TVellInteger::Unwrapped(nullptr, integer);
    EXPECT_EQ(integer, NullInteger);
    EXPECT_EQ(UnwrapIntegerOrNull(nullptr), NullInteger);

    NullableString text;
    TVellString::Unwrapped(nullptr, text);
    EXPECT_EQ(text, NullString);
    EXPECT_EQ(UnwrapStringOrNull(nullptr), NullString);
}

TEST(BoxedValuesTest, UnwrappingTheOtherKindIsAnError)
{
    NullableInteger integer = 0;
    // The text "5" is not converted to the number 5: the kind of the box decides.
    EXPECT_THROW(TVellInteger::Unwrapped(TVellString::Create(QStringLiteral("5")).Get(), integer), EVellError);
    NullableString text;
    EXPECT_THROW(TVellString::Unwrapped(TVellInteger::Create(5).Get(), text), EVellError);
}

TEST(BoxedValuesTest, IntegerHashIsTheValueWithoutTheTopBit)
{
    struct Case {
        NullableInteger value;
        TVellHash hash;
    };
    // -1 has all 32 bits set; without the top one it is INT32_MAX, so both values share a hash.
    // INT32_MIN + 1 has only the top and the lowest bit set, which leaves 1.
    const Case cases[] = {{0, 0}, {7, 7}, {-1, INT32_MAX}, {INT32_MAX, INT32_MAX}, {INT32_MIN + 1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(TVellInteger::Create(c.value)->Hash(), c.hash) << c.value;
}

TEST(BoxedValuesTest, IntegerEquality)
{
    const Ref<YVellInteger> five = TVellInteger::Create(5);
    EXPECT_TRUE(five->IsEqual(TVellInteger::Create(5).Get()));
    EXPECT_FALSE(five->IsEqual(TVellInteger::Create(6).Get()));
    EXPECT_FALSE(five->IsEqual(TVellString::Create(QStringLiteral("5")).Get()));
    EXPECT_FALSE(five->IsEqual(nullptr));
    // Two separate objects, equal by value and not by identity.
    EXPECT_TRUE(ObjectsEqual(five, TVellInteger::Create(5)));
}

TEST(BoxedValuesTest, TextEqualityAndHashFollowTheCompareMode)
{
    const Ref<YVellString> abc = TVellString::Create(QStringLiteral("Abc"));
    const Ref<YVellString> other = TVellString::Create(QStringLiteral("aBC"));
    // Without a mode the comparison is case-sensitive, and so is the hash below.
    EXPECT_FALSE(abc->IsEqual(other.Get()));
    EXPECT_FALSE(abc->IsEqual(other.Get(), cmCaseSensitive));
    EXPECT_TRUE(abc->IsEqual(other.Get(), cmCaseInsensitive));
    // Texts equal under a mode need the same hash under it, or a lookup by hash would miss one of
    // them.
    EXPECT_EQ(abc->Hash(cmCaseInsensitive), other->Hash(cmCaseInsensitive));
    EXPECT_EQ(abc->Hash(), TextHash(QStringLiteral("Abc")));
    EXPECT_EQ(abc->Hash(cmCaseSensitive), abc->Hash());

    EXPECT_TRUE(abc->IsEqual(TVellString::Create(QStringLiteral("Abc")).Get()));
    // Ignoring case does not loosen the check of the kind, nor the one for nil.
    EXPECT_FALSE(abc->IsEqual(TVellInteger::Create(1).Get(), cmCaseInsensitive));
    EXPECT_FALSE(abc->IsEqual(nullptr, cmCaseInsensitive));
}

TEST(BoxedValuesTest, InfoIsTheValueAlone)
{
    EXPECT_EQ(TVellInteger::Create(-42)->Info(), QStringLiteral("-42"));
    EXPECT_EQ(TVellString::Create(QStringLiteral("a b"))->Info(), QStringLiteral("\"a b\""));
    EXPECT_EQ(TVellString::Create(QString())->Info(), QStringLiteral("\"\""));
    // The placeholder %o takes the info of the object, quotes included.
    EXPECT_EQ(FormatWithObjects("Key %o", {TVellString::Create(QStringLiteral("x"))}), QStringLiteral("Key \"x\""));
}

TEST(BoxedValuesTest, CopyIsTheSameObject)
{
    const Ref<YVellInteger> integer = TVellInteger::Create(3);
    // IsEqual would also accept a second box holding 3; IsIdentical demands the very same object.
    EXPECT_TRUE(CopyOf<YVellInteger>(integer)->IsIdentical(integer.Get()));
    const Ref<YVellString> text = TVellString::Create(QStringLiteral("t"));
    EXPECT_TRUE(CopyOf<YVellString>(text)->IsIdentical(text.Get()));
}
