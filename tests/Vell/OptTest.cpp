/*
 * Checks that an optional keeps "no value" apart from a stored zero: reading an empty one throws,
 * assigning nullptr empties it, and comparing with nullptr agrees with HasValue.
 */
#include "Opt.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(OptTest, AnEmptyOptionalHasNoValueToRead)
{
    const Opt<qint32> empty;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_TRUE(empty == nullptr);
    // A try block instead of EXPECT_THROW, because the caught error's message and class name are
    // checked too.
    try {
        (void)empty.Value();
        FAIL() << "no EOptionalError";
    } catch (const EOptionalError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Optional value not HasValue."));
        EXPECT_EQ(error.ClassName(), QStringLiteral("EOptionalError"));
    }
}

TEST(OptTest, ZeroIsAValueNotNil)
{
    Opt<qint32> integer;
    // A literal 0 also converts to nullptr_t, so this assignment must choose the value and not the
    // emptying overload.
    integer = 0;
    EXPECT_TRUE(integer.HasValue());
    EXPECT_EQ(integer.Value(), 0);

    Opt<qint64> size;
    size = 0;
    EXPECT_TRUE(size != nullptr);
    EXPECT_EQ(size.Value(), 0);

    const Opt<double> date = 0;
    EXPECT_TRUE(date.HasValue());
}

TEST(OptTest, AssigningNilEmptiesIt)
{
    // 2^40 needs more than 32 bits: a value narrowed on the way would come back changed.
    Opt<qint64> size = qint64(1) << 40;
    EXPECT_EQ(size.Value(), qint64(1) << 40);
    size = nullptr;
    EXPECT_TRUE(size == nullptr);
    EXPECT_FALSE(size.HasValue());
    EXPECT_THROW((void)size.Value(), EOptionalError);
}

TEST(OptTest, DefaultAndTextStandInForTheMissingValue)
{
    const auto format = [](qint32 aValue) { return QStringLiteral("%1 B").arg(aValue); };
    const Opt<qint32> empty;
    const Opt<qint32> seven = 7;
    EXPECT_EQ(empty.ValueOrDefault(-1), -1);
    EXPECT_EQ(seven.ValueOrDefault(-1), 7);
    EXPECT_EQ(empty.ToString(format, QStringLiteral("n/a")), QStringLiteral("n/a"));
    EXPECT_EQ(seven.ToString(format, QStringLiteral("n/a")), QStringLiteral("7 B"));
}
