/*
 * Checks the free text functions: hashing, equality and ordering of texts, and the helpers that
 * join, recase and trim them. Equality and hashing have to agree under each compare mode, while
 * ordering follows the collation of the default locale. Tests that depend on that locale pin it
 * first, so they neither rely on the machine's settings nor leave a change behind for later tests.
 */
#include "TestSupport.h"
#include "Vell.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Pins the default locale for one test and gives the previous one back afterwards.
class TLocalePin
{
public:
    explicit TLocalePin(const QLocale& aLocale) { QLocale::setDefault(aLocale); }
    // Runs however the test's scope is left, also on a failed ASSERT or an exception.
    ~TLocalePin() { QLocale::setDefault(fPrevious); }

private:
    // A default constructed QLocale takes over the current default. Members are initialized before
    // the constructor body runs, so this holds the old locale by the time setDefault replaces it.
    QLocale fPrevious;
};

// Builds texts from raw UTF-16 units, including unpaired surrogates, which valid UTF-8 cannot
// express.
QString FromCodeUnits(std::initializer_list<char16_t> aUnits)
{
    QString result;
    for (char16_t unit : aUnits)
        result += QChar(unit);
    return result;
}

} // namespace

TEST(TextHashTest, PinnedValues)
{
    struct Case {
        QString text;
        TVellHash hash;
    };
    // These exact values fix the algorithm, so changing the table or the mixing fails here. Each
    // lane's number is XORed with one byte of the code point, lowest byte first: U+1F600 gives the
    // bytes 00, F6, 01 and 00 for lanes 0 to 3.
    const Case cases[] = {
        {QString(), 0x03020100},
        // One code point in each lane: T[0x41], T[1], T[2], T[3].
        {QStringLiteral("A"), 0x740085F0},
        // U+1F600 from a surrogate pair is one code point: T[0], T[1 ^ 0xF6], T[2 ^ 1], T[3].
        {QString::fromUtf8("\xF0\x9F\x98\x80"), 0x74F43216},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextHash(c.text), c.hash) << c.text.toStdString();
}

TEST(TextHashTest, LoneSurrogatesHashAsTheReplacementCharacter)
{
    const QString replacement = FromCodeUnits({0xFFFD});
    struct Case {
        QString text;
        QString same;
    };
    // Each unpaired unit counts as one U+FFFD. 0xDE00 followed by 0xD83D has the low half first,
    // so it is no pair and gives two replacements. A high half is also alone at the end of the
    // text or before an ordinary letter.
    const Case cases[] = {
        {FromCodeUnits({0xD800}), replacement},
        {FromCodeUnits({0xDC00}), replacement},
        {FromCodeUnits({'a', 0xD83D}), FromCodeUnits({'a', 0xFFFD})},
        {FromCodeUnits({0xDE00, 0xD83D, 'b'}), FromCodeUnits({0xFFFD, 0xFFFD, 'b'})},
        {FromCodeUnits({0xD83D, 'x'}), FromCodeUnits({0xFFFD, 'x'})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextHash(c.text), TextHash(c.same)) << c.same.toStdString();
}

TEST(TextHashTest, AChangeOfOneCharacterAnywhereChangesTheHash)
{
    const QString text = QStringLiteral("Prihlásenie zlyhalo");
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Starting from the original text each time keeps the difference to exactly one position.
        QString changed = text;
        changed[i] = QChar(changed[i].unicode() + 1);
        EXPECT_NE(TextHash(changed), TextHash(text)) << "position " << i;
    }
}

TEST(TextHashTest, IsNeverNegative)
{
    for (const char* text : {"", "A", "abc", "{NULLstring}", "\xC5\xBDlt\xC3\xBD k\xC3\xB4\xC5\x88"})
        EXPECT_GE(TextHash(QString::fromUtf8(text)), 0) << text;
}

TEST(TextsEqualTest, ComparesUnderTheMode)
{
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive;
        bool caseInsensitive;
    };
    const Case cases[] = {
        {"", "", true, true},
        {"Abc", "Abc", true, true},
        {"Abc", "aBC", false, true},
        {"\xC5\xA0\xC4\x8D", "\xC5\xA1\xC4\x8C", false, true}, // "Šč" and "šČ"
        {"abc", "abcd", false, false},
        {"abc", "abd", false, false},
        {"", "{NULLstring}", false, false},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(TextsEqual(a, b, cmCaseSensitive), c.caseSensitive) << c.a << " / " << c.b;
        EXPECT_EQ(TextsEqual(a, b, cmCaseInsensitive), c.caseInsensitive) << c.a << " / " << c.b;
        // Texts that are equal under a mode must share their hash under it, or a hashed lookup
        // would miss them. Unequal texts may collide, so nothing is expected of their hashes.
        if (c.caseInsensitive) {
            EXPECT_EQ(TextHash(a, cmCaseInsensitive), TextHash(b, cmCaseInsensitive)) << c.a << " / " << c.b;
        }
    }
}

TEST(TextsEqualTest, TheCaseSensitiveModeHashesTheTextAsItIs)
{
    EXPECT_EQ(TextHash(QStringLiteral("Abc"), cmCaseSensitive), TextHash(QStringLiteral("Abc")));
    // Ignoring case amounts to hashing the lowercase text.
    EXPECT_EQ(TextHash(QStringLiteral("Abc"), cmCaseInsensitive), TextHash(QStringLiteral("abc")));
}

TEST(CompareTextsTest, FollowsTheSlovakCollation)
{
    ZBERNIK_NOT_UNDER_WINE("its collation has no Slovak rules");
    const TLocalePin pin(QLocale(QLocale::Slovak, QLocale::Slovakia));
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Compared letter by letter, "ch" would come before "h", since "c" is less than "h"; the first
    // row fails without the Slovak rules. The literal for "čaj" is split because a hex escape
    // takes in every hex digit that follows, and "a" is one.
    const Case cases[] = {
        {"a", "b", -1},
        {"ch", "h", 1}, // "ch" is a letter of its own after "h"
        {"ch", "i", -1},
        {"\xC4\x8D"
         "aj",
            "cukor", 1}, // "č" follows "c"
        {"abc", "abc", 0},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        for (TVellStringCompareMode mode : {cmCaseSensitive, cmCaseInsensitive}) {
            // Only the sign of the result is relied on, so qBound reduces it to -1, 0 or 1. The
            // swapped call below must give the opposite sign.
            EXPECT_EQ(qBound(-1, CompareTexts(a, b, mode), 1), c.sign) << c.a << " / " << c.b << " mode " << mode;
            EXPECT_EQ(qBound(-1, CompareTexts(b, a, mode), 1), -c.sign) << c.b << " / " << c.a << " mode " << mode;
        }
    }
}

TEST(CompareTextsTest, CaseCountsOnlyCaseSensitively)
{
    const TLocalePin pin(QLocale(QLocale::Slovak, QLocale::Slovakia));
    // Which case sorts first is left to the collation; the test only needs the two to differ.
    EXPECT_NE(CompareTexts(QStringLiteral("abc"), QStringLiteral("ABC"), cmCaseSensitive), 0);
    EXPECT_EQ(CompareTexts(QStringLiteral("abc"), QStringLiteral("ABC"), cmCaseInsensitive), 0);
    EXPECT_LT(CompareTexts(QStringLiteral("abc"), QStringLiteral("ABD"), cmCaseInsensitive), 0);
}

TEST(CompareTextsTest, FollowsAChangeOfTheDefaultLocale)
{
    ZBERNIK_NOT_UNDER_WINE("its collation has no Slovak rules");
    {
        // English sorts "ch" by its first letter, before "h". The block ends this pin before the
        // Slovak one starts, and the same comparison must then turn round, so no collation state
        // from the first call may survive the change of locale.
        const TLocalePin pin(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_LT(CompareTexts(QStringLiteral("ch"), QStringLiteral("h"), cmCaseSensitive), 0);
    }
    {
        const TLocalePin pin(QLocale(QLocale::Slovak, QLocale::Slovakia));
        EXPECT_GT(CompareTexts(QStringLiteral("ch"), QStringLiteral("h"), cmCaseSensitive), 0);
    }
}

TEST(TextHelpersTest, JoinNonEmptyPutsTheSeparatorOnlyBetweenTwoTexts)
{
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    const Case cases[] = {{"a", "b", "a, b"}, {"", "b", "b"}, {"a", "", "a"}, {"", "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(JoinNonEmpty(QString::fromUtf8(c.a), QStringLiteral(", "), QString::fromUtf8(c.b)),
            QString::fromUtf8(c.joined));
    }
    // The arguments are formatted first and the result is then joined like any other text, so an
    // empty side brings no separator.
    EXPECT_EQ(AppendFormatted(QStringLiteral("Size=3"), QStringLiteral(", "), QStringLiteral("Name=%s"), {"x"}),
        QStringLiteral("Size=3, Name=x"));
    EXPECT_EQ(
        AppendFormatted(QString(), QStringLiteral(", "), QStringLiteral("Count=%d"), {4}), QStringLiteral("Count=4"));
    EXPECT_EQ(AppendFormatted(QStringLiteral("a"), QStringLiteral(", "), QString()), QStringLiteral("a"));
}

TEST(TextHelpersTest, ChangeLetterCase)
{
    // The accented letters show that the change of case is not limited to ASCII.
    const QString text = QString::fromUtf8("\xC5\xBDlt\xC3\xBD Kon"); // "Žltý Kon"
    EXPECT_EQ(ChangeLetterCase(text, lcLower), QString::fromUtf8("\xC5\xBElt\xC3\xBD kon"));
    EXPECT_EQ(ChangeLetterCase(text, lcUpper), QString::fromUtf8("\xC5\xBDLT\xC3\x9D KON"));
}

TEST(TextHelpersTest, TrimRemovesBlanksAndControlCharactersOnly)
{
    struct Case {
        QString text;
        QString trimmed;
    };
    // Only the ends are trimmed, so the blank in "a b" stays. A text of blanks alone becomes
    // empty, and a zero character is removed like other control characters.
    const Case cases[] = {
        {QStringLiteral("  a b  "), QStringLiteral("a b")},
        {QStringLiteral("\t\r\n\x01x\x1F"), QStringLiteral("x")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("\u00A0x\u00A0"), QStringLiteral("\u00A0x\u00A0")}, // no-break space stays
        {QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Trim(c.text), c.trimmed);
}
