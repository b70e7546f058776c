/*
 * Hashes, compares, joins, splits and trims text. Hashing and equality without case both lower
 * each UTF-16 unit by itself, so texts that TextsEqual accepts have equal hashes in the same mode.
 * CompareTexts follows the collation of the default locale instead, so its 0 need not agree with
 * TextsEqual. The collators are the only state kept between calls, separately for each thread.
 */
#include "VellText.h"

#include "Vell.h"

#include <QCollator>
#include <QLocale>
#include <memory>

namespace {

// clang-format off
const quint8 kHashTable[256] = {
    22, 133, 0, 244, 194, 193, 4, 164, 69, 211, 166, 235, 75, 110, 9, 140,
    125, 84, 64, 209, 57, 47, 197, 76, 237, 48, 189, 87, 221, 254, 20, 132,
    25, 162, 203, 225, 186, 165, 72, 228, 61, 208, 158, 185, 114, 173, 1, 66,
    202, 46, 198, 214, 27, 161, 178, 238, 8, 68, 97, 17, 199, 210, 96, 196,
    85, 240, 233, 71, 232, 142, 148, 70, 184, 152, 90, 206, 139, 182, 34, 101,
    104, 12, 143, 227, 24, 247, 175, 150, 39, 31, 36, 123, 62, 119, 236, 28,
    117, 100, 230, 223, 30, 154, 18, 153, 127, 192, 176, 19, 174, 134, 2, 216,
    218, 91, 45, 7, 128, 138, 126, 40, 16, 54, 207, 181, 11, 137, 60, 191,
    51, 231, 121, 213, 86, 111, 141, 172, 98, 226, 179, 249, 136, 58, 88, 93,
    201, 195, 118, 144, 146, 113, 212, 32, 21, 131, 177, 33, 151, 130, 205, 171,
    92, 251, 168, 29, 156, 124, 224, 200, 3, 187, 105, 52, 239, 147, 82, 94,
    26, 102, 243, 242, 145, 163, 49, 135, 43, 78, 112, 83, 63, 35, 170, 167,
    250, 159, 73, 37, 6, 79, 106, 215, 129, 74, 109, 42, 41, 120, 23, 160,
    107, 180, 103, 77, 53, 169, 89, 149, 44, 38, 81, 246, 188, 67, 15, 80,
    155, 99, 95, 5, 229, 108, 13, 255, 59, 241, 252, 245, 222, 248, 115, 55,
    217, 56, 65, 219, 204, 190, 10, 50, 253, 183, 234, 116, 122, 220, 14, 157,
};
// clang-format on

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at aPosition; rPosition moves past it. Lone surrogates give U+FFFD.
char32_t NextCodePoint(const QString& aText, qsizetype& rPosition)
{
    // Moves on by at least one unit whatever it finds, which guarantees that the loop in TextHash
    // ends.
    const QChar unit = aText[rPosition++];
    if (!unit.isSurrogate())
        return unit.unicode();
    // A pair takes two units. The size check keeps a high surrogate at the very end from reading
    // past the text.
    if (unit.isHighSurrogate() && rPosition < aText.size() && aText[rPosition].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, aText[rPosition++]);
    return kReplacementCharacter;
}

// Collators are costly to make; each thread keeps its own pair for the current default locale.
struct TCollators {
    explicit TCollators(const QLocale& aLocale)
        : locale(aLocale)
        , caseSensitive(aLocale)
        , caseInsensitive(aLocale)
    {
        caseSensitive.setCaseSensitivity(Qt::CaseSensitive);
        caseInsensitive.setCaseSensitivity(Qt::CaseInsensitive);
    }

    QLocale locale;
    QCollator caseSensitive;
    QCollator caseInsensitive;
};

// The reference holds only until the same thread calls again under another default locale, which
// replaces the pair.
const QCollator& CollatorFor(TVellStringCompareMode aCompareMode)
{
    thread_local std::unique_ptr<TCollators> collators;
    // Without arguments this is the default locale of the moment, so a later change of the default
    // is noticed at the next call.
    const QLocale locale;
    if (!collators || collators->locale != locale)
        collators = std::make_unique<TCollators>(locale);
    return aCompareMode == cmCaseSensitive ? collators->caseSensitive : collators->caseInsensitive;
}

} // namespace

TVellHash TextHash(const QString& aText)
{
    quint8 state[4] = {0, 1, 2, 3};
    qsizetype position = 0;
    while (position < aText.size()) {
        const char32_t codePoint = NextCodePoint(aText, position);
        // Each state byte takes in its own byte of the code point. For "A" (0x41) the lookups are
        // at 0 ^ 0x41, 1, 2 and 3. The differing start values keep the four from running alike.
        for (int k = 0; k < 4; ++k)
            state[k] = kHashTable[state[k] ^ ((codePoint >> (8 * k)) & 0xFF)];
    }
    const quint32 hash = quint32(state[0]) | quint32(state[1]) << 8 | quint32(state[2]) << 16 | quint32(state[3]) << 24;
    // Clears the top bit, leaving 0 to 0x7FFFFFFF.
    return TVellHash(hash & 0x7FFFFFFF);
}

TVellHash TextHash(const QString& aText, TVellStringCompareMode aCompareMode)
{
    // Must fold case exactly as TextsEqual does, or equal texts could get different hashes.
    return TextHash(aCompareMode == cmCaseSensitive ? aText : LowerCaseByUnits(aText));
}

bool TextsEqual(const QString& a, const QString& b, TVellStringCompareMode aCompareMode)
{
    if (aCompareMode == cmCaseSensitive)
        return a == b;
    // Lowering unit by unit keeps the length, so texts of different sizes cannot be equal.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].toLower() != b[i].toLower())
            return false;
    }
    return true;
}

// Unlike QString::toLower, this never changes the length. Surrogates stay as they are, so letters
// outside the basic plane keep their case.
QString LowerCaseByUnits(const QString& aText)
{
    QString result = aText;
    for (QChar& unit : result)
        unit = unit.toLower();
    return result;
}

int CompareTexts(const QString& a, const QString& b, TVellStringCompareMode aCompareMode)
{
    return CollatorFor(aCompareMode).compare(a, b);
}

QString JoinNonEmpty(const QString& a, const QString& aSeparator, const QString& b)
{
    // At most one side has text here, so the sum is that side without a stray separator.
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + aSeparator + b;
}

QString AppendFormatted(const QString& aText, const QString& aSeparator, const QString& aFormat,
    std::initializer_list<TVellFormatArgument> anArguments)
{
    // When the formatted part is empty, aText comes back unchanged.
    return JoinNonEmpty(aText, aSeparator, FormatWithObjects(aFormat, anArguments));
}

QString ChangeLetterCase(const QString& aText, TVellLetterCase aLetterCase)
{
    return aLetterCase == lcLower ? aText.toLower() : aText.toUpper();
}

QStringList SplitAtAnyOf(
    const QString& aText, const QString& aSeparatorChars, const QString& aQuoteChars, bool aKeepQuotes)
{
    QStringList parts;
    // No parts at all, rather than one empty part; TryParseComponents tells an empty text by this.
    if (aText.isEmpty())
        return parts;
    QString part;
    bool quoted = false;
    for (const QChar c : aText) {
        // Tested before the separators, so a character in both sets acts as a quote. Any quote
        // character ends what any other began. With ";" as separator and the double quote as quote
        // character, a;"b;c" gives two parts, and an open quote runs to the end of the text.
        if (aQuoteChars.contains(c)) {
            quoted = !quoted;
            if (aKeepQuotes)
                part += c;
        } else if (!quoted && aSeparatorChars.contains(c)) {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator after it. A text ending in a separator therefore ends with an
    // empty part: "1." split at "." gives "1" and "".
    parts.append(part);
    return parts;
}

QString Trim(const QString& aText)
{
    qsizetype first = 0;
    qsizetype end = aText.size();
    // Drops control characters such as tabs and line ends along with blanks, but not a no-break
    // space. In an all-blank text first reaches end, and the result is empty.
    while (first < end && aText[first].unicode() <= ' ')
        ++first;
    while (end > first && aText[end - 1].unicode() <= ' ')
        --end;
    return aText.mid(first, end - first);
}
