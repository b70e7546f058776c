/*
 * Walks over a fixed text by a 1-based position, with one extra place before the first character
 * and one after the last. In a text of length 3, positions 1 to 3 are characters, 0 is Bof and 4
 * is Eof. The move methods end in SetPosition, which keeps the position in that range, and single
 * characters are read through CharAt, which checks the bounds.
 */
#include "TVellStringCursor.h"

#include "Vell.h"

Ref<YVellStringCursor> TVellStringCursor::Create(const QString& anAnalyzedString, TVellStringCompareMode aCompareMode)
{
    return Adopt(new TVellStringCursor(anAnalyzedString, aCompareMode));
}

TVellStringCursor::TVellStringCursor(const QString& anAnalyzedString, TVellStringCompareMode aCompareMode)
    : fAnalyzedString(anAnalyzedString)
    , fCompareMode(aCompareMode)
{ }

qsizetype TVellStringCursor::Position() const
{
    return fPosition;
}

void TVellStringCursor::SetPosition(qsizetype aPosition)
{
    // A position out of range is clamped, not refused: with length 3, -5 gives 0 and 9 gives 4.
    fPosition = qBound(qsizetype(0), aPosition, fAnalyzedString.size() + 1);
}

NullableChar TVellStringCursor::CharAt(qsizetype aPosition) const
{
    // NextChar and PreviousChar rely on this check: at Eof of a three-character text they ask for
    // 5 and 3, at Bof for 1 and -1.
    if (aPosition < 1 || aPosition > fAnalyzedString.size())
        return NullChar;
    return fAnalyzedString[aPosition - 1];
}

NullableChar TVellStringCursor::CurrentChar() const
{
    return CharAt(fPosition);
}

NullableChar TVellStringCursor::NextChar() const
{
    return CharAt(fPosition + 1);
}

NullableChar TVellStringCursor::PreviousChar() const
{
    return CharAt(fPosition - 1);
}

QString TVellStringCursor::FollowingString(qsizetype aLength) const
{
    if (aLength <= 0)
        return {};
    // At Bof the position counts as 1, so the result starts with the first character. In "abcd" at
    // position 3, mid starts at index 2 and gives "cd" even for a length of 10; at Eof nothing is
    // left to return.
    return fAnalyzedString.mid(qMax(fPosition, qsizetype(1)) - 1, aLength);
}

bool TVellStringCursor::FollowingStringIs(const QString& aTestedString) const
{
    return TextsEqual(FollowingString(aTestedString.size()), aTestedString, fCompareMode);
}

bool TVellStringCursor::CurrentCharIsOneOf(const QString& aChars) const
{
    // CurrentChar gives NullChar at both ends, which must not be looked up in aChars as if it were
    // part of the text.
    if (Bof() || Eof())
        return false;
    const QChar current = CurrentChar();
    if (fCompareMode == cmCaseSensitive)
        return aChars.contains(current);
    // Both sides are lowered, so a current 'A' matches an 'a' in aChars and the other way round.
    return LowerCaseByUnits(aChars).contains(current.toLower());
}

bool TVellStringCursor::Bof() const
{
    return fPosition == 0;
}

bool TVellStringCursor::Eof() const
{
    return fPosition == fAnalyzedString.size() + 1;
}

bool TVellStringCursor::MoveToNextChar()
{
    return MoveOverChars(1);
}

bool TVellStringCursor::MoveToPreviousChar()
{
    return MoveOverChars(-1);
}

bool TVellStringCursor::MoveOverChars(qsizetype aCount)
{
    // Clamped before adding, so that no count can overflow the position.
    SetPosition(fPosition + qBound(-fPosition, aCount, fAnalyzedString.size() + 1 - fPosition));
    // The cursor has moved even when this is false: from position 3 of a three-character text a
    // count of 10 is cut to 1 and leaves it at 4, which is Eof. An empty text has no place between
    // Bof at 0 and Eof at 1, so the result is false for it whatever the count.
    return !Bof() && !Eof();
}

QString TVellStringCursor::AnalyzedString() const
{
    return fAnalyzedString;
}

QString TVellStringCursor::InfoDetails() const
{
    // Outside the text the current character is shown empty rather than as a NUL in the log.
    const QString current = Bof() || Eof() ? QString() : QString(CurrentChar());
    return FormatWithObjects(
        "Position=%d, CurrentChar=\"%s\", AnalyzedString=\"%s\"", {fPosition, current, fAnalyzedString});
}
