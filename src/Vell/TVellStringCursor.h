/*
 * Declares a cursor that reads a text character by character and can look ahead and back without
 * moving. The text and the compare mode are fixed for its life, and the position is its only
 * changing state. A new cursor must be moved before CurrentChar yields a character.
 */
#pragma once

#include "TVellObject.h"
#include "VellText.h"
#include "YVellStringCursor.h"

class TVellStringCursor : public TVellObject, public virtual YVellStringCursor
{
    VELL_CLASS(TVellStringCursor)

public:
    // The new cursor stands at Bof.
    static Ref<YVellStringCursor> Create(const QString& anAnalyzedString, TVellStringCompareMode aCompareMode);

    qsizetype Position() const override;
    // Takes any value and clamps it to the range from 0 to the text's length + 1.
    void SetPosition(qsizetype aPosition) override;

    NullableChar CurrentChar() const override;
    NullableChar NextChar() const override;
    NullableChar PreviousChar() const override;
    // Starts with the current character; shorter than aLength near the end, empty for a length of
    // 0 or less.
    QString FollowingString(qsizetype aLength) const override;
    // Compares under the cursor's compare mode.
    bool FollowingStringIs(const QString& aTestedString) const override;
    bool CurrentCharIsOneOf(const QString& aChars) const override;

    bool Bof() const override;
    bool Eof() const override;
    bool MoveToNextChar() override;
    bool MoveToPreviousChar() override;
    // A negative count moves back; true when the cursor lands on a character.
    bool MoveOverChars(qsizetype aCount) override;

    QString AnalyzedString() const override;

protected:
    TVellStringCursor(const QString& anAnalyzedString, TVellStringCompareMode aCompareMode);

    QString InfoDetails() const override;

private:
    // The character at a 1-based position, NullChar outside the text.
    NullableChar CharAt(qsizetype aPosition) const;

    const QString fAnalyzedString;
    const TVellStringCompareMode fCompareMode;
    // Counted from 1, with 0 for Bof.
    qsizetype fPosition = 0;
};
