/*
 * Checks how comparators order, equate and hash boxed objects. The string comparator follows the
 * locale, letter case, direction and place of nil; the default one asks the objects themselves,
 * and the function one wraps a routine whose sign it can reverse. Equality and hash are tested
 * together, because objects that compare equal must hash alike.
 */
#include "TVellDefaultComparator.h"
#include "TVellFunctionComparator.h"
#include "TVellInteger.h"
#include "TVellString.h"
#include "TVellStringComparator.h"
#include "TVellStringList.h"
#include "TestSupport.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// The texts are compared in the order of the user's locale; these tests pin Slovak.
class TVellComparatorTest : public ::testing::Test
{
protected:
    // The default locale is global to the process, so TearDown has to put the old one back for the
    // tests that follow.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia)); }
    void TearDown() override { QLocale::setDefault(fPrevious); }

private:
    // A default-constructed QLocale takes the current default. It is built with the fixture,
    // before SetUp, and so holds the locale to be restored.
    const QLocale fPrevious;
};

// Reduces a comparison result to -1, 0 or 1, for example -5 to -1, because only the sign is
// compared with the table.
int Sign(int aValue)
{
    return (aValue > 0) - (aValue < 0);
}

} // namespace

TEST_F(TVellComparatorTest, StringComparatorOrdersByTheLocaleModeDirectionAndNilOrder)
{
    ZBERNIK_NOT_UNDER_WINE("its collation has no Slovak rules");
    struct Case {
        TVellStringCompareMode mode;
        TVellOrderDirection direction;
        TVellNilOrder nilOrder;
        QString first;
        QString second;
        int sign;
    };
    // In Slovak "ch" is a letter of its own between h and i, so "h" comes before "ch", while a
    // comparison by characters would put "ch" first. Descending order reverses texts but not nil:
    // with noNilAtEnd a nil against "a" gives 1 in both directions.
    const Case cases[] = {
        {cmCaseSensitive, odAscending, noNilAtEnd, "c", "č", -1},
        {cmCaseSensitive, odAscending, noNilAtEnd, "č", "d", -1},
        {cmCaseSensitive, odAscending, noNilAtEnd, "h", "ch", -1},
        {cmCaseSensitive, odAscending, noNilAtEnd, "ch", "i", -1},
        {cmCaseSensitive, odDescending, noNilAtEnd, "č", "d", 1},
        {cmCaseSensitive, odAscending, noNilAtEnd, "a", "A", -1},
        {cmCaseInsensitive, odAscending, noNilAtEnd, "a", "A", 0},
        {cmCaseInsensitive, odAscending, noNilAtEnd, "Čaj", "čaj", 0},
        {cmCaseInsensitive, odDescending, noNilAtEnd, "B", "a", -1},
        {cmCaseSensitive, odAscending, noNilAtEnd, NullString, "a", 1},
        {cmCaseSensitive, odAscending, noNilAtEnd, "a", NullString, -1},
        {cmCaseSensitive, odDescending, noNilAtEnd, NullString, "a", 1},
        {cmCaseSensitive, odAscending, noNilAtBeginning, NullString, "a", -1},
        {cmCaseSensitive, odDescending, noNilAtBeginning, "a", NullString, 1},
        {cmCaseSensitive, odAscending, noNilAtBeginning, NullString, NullString, 0},
    };
    for (const Case& c : cases) {
        const Ref<TVellStringComparator> comparator = TVellStringComparator::Create(c.mode, c.direction, c.nilOrder);
        EXPECT_EQ(
            Sign(comparator->Compare(TVellString::Wrap(c.first).Get(), TVellString::Wrap(c.second).Get())), c.sign)
            << c.first.toStdString() << " / " << c.second.toStdString();
    }
}

TEST_F(TVellComparatorTest, SortingTextsFollowsTheSlovakAlphabet)
{
    ZBERNIK_NOT_UNDER_WINE("its collation has no Slovak rules");
    // Plain character order would give "c ch d h i č"; the expected result moves č behind c and ch
    // behind h.
    const Ref<YVellStringList> list = TVellStringList::CreateWithItems({"d", "ch", "č", "i", "c", "h"});
    list->Sort(TVellStringComparator::CreateWithCompareMode(cmCaseSensitive));
    EXPECT_EQ(list->JoinedBy(" "), "c č d h ch i");
}

TEST_F(TVellComparatorTest, StringComparatorRefusesOtherObjects)
{
    const Ref<TVellStringComparator> comparator = TVellStringComparator::CreateWithCompareMode(cmCaseSensitive);
    try {
        // Ordering has no fallback for an object that is not a text: it throws, whereas AreEqual
        // and HashOf accept such objects.
        comparator->Compare(TVellString::Create("a").Get(), TVellInteger::Create(1).Get());
        FAIL() << "a boxed integer was compared as a text";
    } catch (const EVellError& error) {
        EXPECT_EQ(error.Message(),
            "Object of class TVellInteger is not supporting interface {95C4085B-D40E-499F-A938-C213D3D2D99B}.");
    }
}

TEST_F(TVellComparatorTest, StringComparatorEqualityAndHashFollowTheCompareMode)
{
    const Ref<YVellString> upper = TVellString::Create("ABC");
    const Ref<YVellString> lower = TVellString::Create("abc");
    const Ref<YVellInteger> number = TVellInteger::Create(7);
    const Ref<TVellStringComparator> sensitive = TVellStringComparator::CreateWithCompareMode(cmCaseSensitive);
    const Ref<TVellStringComparator> insensitive = TVellStringComparator::CreateWithCompareMode(cmCaseInsensitive);

    EXPECT_FALSE(sensitive->AreEqual(upper.Get(), lower.Get()));
    EXPECT_TRUE(insensitive->AreEqual(upper.Get(), lower.Get()));
    EXPECT_NE(sensitive->HashOf(upper.Get()), sensitive->HashOf(lower.Get()));
    // Texts equal without regard to case need the same hash, or a hash table would not find them.
    // Both are hashed in lower case, as the next check shows.
    EXPECT_EQ(insensitive->HashOf(upper.Get()), insensitive->HashOf(lower.Get()));
    EXPECT_EQ(insensitive->HashOf(upper.Get()), TextHash("abc"));

    // Objects that are not texts are compared by their own equality and hash: two separate boxes
    // of 7 are equal, and the hash of 7 is 7.
    EXPECT_TRUE(insensitive->AreEqual(number.Get(), TVellInteger::Create(7).Get()));
    EXPECT_FALSE(insensitive->AreEqual(upper.Get(), number.Get()));
    EXPECT_TRUE(insensitive->AreEqual(nullptr, nullptr));
    EXPECT_EQ(insensitive->HashOf(number.Get()), 7);
}

TEST_F(TVellComparatorTest, DefaultComparatorIsSharedAndUsesTheObjectsThemselves)
{
    const Ref<YVellHashEqualityComparator> comparator = TVellDefaultComparator::Shared();
    EXPECT_TRUE(comparator->IsIdentical(TVellDefaultComparator::Shared().Get()));
    EXPECT_TRUE(comparator->AreEqual(TVellString::Create("a").Get(), TVellString::Create("a").Get()));
    EXPECT_FALSE(comparator->AreEqual(TVellString::Create("a").Get(), TVellString::Create("A").Get()));
    // Nil equals only nil, and the comparator has to decide this itself, since there is no object
    // to ask.
    EXPECT_FALSE(comparator->AreEqual(nullptr, TVellString::Create("a").Get()));
    EXPECT_TRUE(comparator->AreEqual(nullptr, nullptr));
    EXPECT_EQ(comparator->HashOf(TVellString::Create("a").Get()), TextHash("a"));
}

TEST_F(TVellComparatorTest, FunctionComparatorReversesTheSignOfItsRoutine)
{
    const auto byValue = [](const YVellObject* a, const YVellObject* b) {
        return a->GetSupported<YVellInteger>()->Unwrap() - b->GetSupported<YVellInteger>()->Unwrap();
    };
    const Ref<YVellInteger> one = TVellInteger::Create(1);
    const Ref<YVellInteger> three = TVellInteger::Create(3);
    // Without reversal the routine's result is passed on unchanged: 1 - 3 = -2. The reversed one
    // promises only the sign.
    EXPECT_EQ(TVellFunctionComparator::Create(byValue)->Compare(one.Get(), three.Get()), -2);
    EXPECT_GT(TVellFunctionComparator::Create(byValue, omReversed)->Compare(one.Get(), three.Get()), 0);
    EXPECT_EQ(TVellFunctionComparator::Create(byValue, omReversed)->Compare(one.Get(), one.Get()), 0);

    // INT_MIN has no positive counterpart in an int, so plain negation would overflow. Reversal
    // must still give a positive result. The routine ignores its arguments, which is why nil can
    // be passed.
    const auto lowest = [](const YVellObject*, const YVellObject*) { return INT_MIN; };
    EXPECT_GT(TVellFunctionComparator::Create(lowest, omReversed)->Compare(nullptr, nullptr), 0);
    EXPECT_THROW(TVellFunctionComparator::Create(nullptr), EAssertionFailed);
}
