/*
 * Pins down how a cursor walks a text whose characters are numbered from 1. Position 0 lies before
 * the text and the length plus one behind it, and no character is read at either end. The tests
 * build a cursor from a text and a compare mode, place it by a step or by SetPosition, then check
 * what it reports from there. Matching follows the compare mode given at creation.
 */
#include "TVellStringCursor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(TVellStringCursorTest, WalksFromBofToEof)
{
    const Ref<YVellStringCursor> cursor = TVellStringCursor::Create(QStringLiteral("ab"), cmCaseSensitive);
    EXPECT_TRUE(cursor->Bof());
    EXPECT_EQ(cursor->Position(), 0);
    EXPECT_EQ(cursor->CurrentChar(), NullChar);
    EXPECT_EQ(cursor->NextChar(), QChar(u'a'));

    EXPECT_TRUE(cursor->MoveToNextChar());
    EXPECT_EQ(cursor->CurrentChar(), QChar(u'a'));
    EXPECT_EQ(cursor->PreviousChar(), NullChar);
    EXPECT_TRUE(cursor->MoveToNextChar());
    EXPECT_EQ(cursor->Position(), 2);
    EXPECT_EQ(cursor->NextChar(), NullChar);
    // The step off "b" still moves the cursor, from 2 to 3. False reports that no character is
    // under it, not that it stayed put.
    EXPECT_FALSE(cursor->MoveToNextChar());
    EXPECT_TRUE(cursor->Eof());
    EXPECT_EQ(cursor->Position(), 3);
    EXPECT_EQ(cursor->CurrentChar(), NullChar);
    EXPECT_EQ(cursor->PreviousChar(), QChar(u'b'));
    // A further step at the end must not count on to 4, or one step back would no longer reach
    // "b".
    EXPECT_FALSE(cursor->MoveToNextChar());
    EXPECT_EQ(cursor->Position(), 3);

    EXPECT_TRUE(cursor->MoveToPreviousChar());
    EXPECT_EQ(cursor->CurrentChar(), QChar(u'b'));
}

TEST(TVellStringCursorTest, PositionsOutsideTheTextStopAtBofOrEof)
{
    struct Case {
        qsizetype from;
        qsizetype count;
        qsizetype position;
        bool onCharacter;
    };
    // For "ab" the sum of from and count is held between 0 and 3: 1 + 5 = 6 ends at 3, and 2 - 7 =
    // -5 ends at 0. The result tells whether the cursor ends on a character, so a count of 0 at
    // either end gives false. In the row with the largest count, 1 + count does not fit into
    // qsizetype, so a plain addition before the limit would overflow.
    const Case cases[] = {
        {1, 5, 3, false},
        {1, 1, 2, true},
        {2, -1, 1, true},
        {2, -7, 0, false},
        {0, 0, 0, false},
        {3, 0, 3, false},
        {1, std::numeric_limits<qsizetype>::max(), 3, false},
        {2, std::numeric_limits<qsizetype>::min(), 0, false},
    };
    for (const Case& c : cases) {
        const Ref<YVellStringCursor> cursor = TVellStringCursor::Create(QStringLiteral("ab"), cmCaseSensitive);
        cursor->SetPosition(c.from);
        EXPECT_EQ(cursor->MoveOverChars(c.count), c.onCharacter) << c.from << " + " << c.count;
        EXPECT_EQ(cursor->Position(), c.position) << c.from << " + " << c.count;
    }
    const Ref<YVellStringCursor> cursor = TVellStringCursor::Create(QStringLiteral("ab"), cmCaseSensitive);
    // SetPosition limits its argument in the same way: -4 becomes 0 and 9 becomes 3.
    cursor->SetPosition(-4);
    EXPECT_TRUE(cursor->Bof());
    cursor->SetPosition(9);
    EXPECT_TRUE(cursor->Eof());

    // With no characters the end is at 1, so the first step from 0 already passes the whole text.
    const Ref<YVellStringCursor> empty = TVellStringCursor::Create(QString(), cmCaseSensitive);
    EXPECT_FALSE(empty->MoveToNextChar());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->Position(), 1);
}

TEST(TVellStringCursorTest, FollowingStringStartsAtTheCurrentCharacter)
{
    const Ref<YVellStringCursor> cursor = TVellStringCursor::Create(QStringLiteral("Hello"), cmCaseInsensitive);
    // The cursor is still at 0 here, where the following string begins with the first character,
    // just as it does at position 1.
    EXPECT_EQ(cursor->FollowingString(2), QStringLiteral("He"));
    cursor->SetPosition(2);
    EXPECT_EQ(cursor->FollowingString(3), QStringLiteral("ell"));
    EXPECT_EQ(cursor->FollowingString(99), QStringLiteral("ello"));
    EXPECT_EQ(cursor->FollowingString(0), QString());
    EXPECT_EQ(cursor->FollowingString(-1), QString());
    EXPECT_TRUE(cursor->FollowingStringIs(QStringLiteral("ELL")));
    // Only the four characters "ello" remain, so a longer text does not match, even though its
    // beginning does.
    EXPECT_FALSE(cursor->FollowingStringIs(QStringLiteral("elloo")));
    // Position 6 is behind the five letters. Nothing follows there, yet an empty text still
    // matches.
    cursor->SetPosition(6);
    EXPECT_EQ(cursor->FollowingString(3), QString());
    EXPECT_TRUE(cursor->FollowingStringIs(QString()));

    const Ref<YVellStringCursor> sensitive = TVellStringCursor::Create(QStringLiteral("Hello"), cmCaseSensitive);
    sensitive->SetPosition(2);
    EXPECT_FALSE(sensitive->FollowingStringIs(QStringLiteral("ELL")));
    EXPECT_TRUE(sensitive->FollowingStringIs(QStringLiteral("ell")));
}

TEST(TVellStringCursorTest, CurrentCharIsOneOfFollowsTheCompareMode)
{
    struct Case {
        TVellStringCompareMode mode;
        qsizetype position;
        const char* chars;
        bool result;
    };
    // In "Ab" position 1 is "A" and position 2 is "b". Positions 0 and 3 hold no character, so the
    // result is false there even when the set contains letters of the text.
    const Case cases[] = {
        {cmCaseSensitive, 1, "xA", true},
        {cmCaseSensitive, 1, "xa", false},
        {cmCaseInsensitive, 1, "xa", true},
        {cmCaseInsensitive, 2, "XB", true},
        {cmCaseInsensitive, 2, "xy", false},
        {cmCaseSensitive, 0, "A", false},
        {cmCaseInsensitive, 3, "Ab", false},
    };
    for (const Case& c : cases) {
        const Ref<YVellStringCursor> cursor = TVellStringCursor::Create(QStringLiteral("Ab"), c.mode);
        cursor->SetPosition(c.position);
        EXPECT_EQ(cursor->CurrentCharIsOneOf(QString::fromUtf8(c.chars)), c.result)
            << c.position << " in " << c.chars << " mode " << c.mode;
    }
}

TEST(TVellStringCursorTest, InfoShowsPositionCharacterAndText)
{
    const Ref<YVellStringCursor> cursor = TVellStringCursor::Create(QStringLiteral("ab"), cmCaseSensitive);
    cursor->SetPosition(2);
    EXPECT_EQ(
        cursor->Info(), QStringLiteral("<TVellStringCursor: Position=2, CurrentChar=\"b\", AnalyzedString=\"ab\">"));
    cursor->SetPosition(3);
    EXPECT_EQ(
        cursor->Info(), QStringLiteral("<TVellStringCursor: Position=3, CurrentChar=\"\", AnalyzedString=\"ab\">"));
    EXPECT_EQ(cursor->AnalyzedString(), QStringLiteral("ab"));
}
