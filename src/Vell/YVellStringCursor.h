#pragma once

#include "VellNullable.h"
#include "YVellObject.h"

#include <QString>

// A position over a text for hand-written scanners. Positions are 1-based code units; 0 is before
// the beginning (Bof) and length + 1 after the end (Eof). Characters outside the text are NullChar.
class YVellStringCursor : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{163A1938-53D0-4510-8A01-98F833186CEF}";

    virtual qsizetype Position() const = 0;
    // Below 1 gives Bof, above the length gives Eof.
    virtual void SetPosition(qsizetype aPosition) = 0;

    virtual NullableChar CurrentChar() const = 0;
    virtual NullableChar NextChar() const = 0;
    virtual NullableChar PreviousChar() const = 0;
    // Up to aLength characters from the current one on (from the first one at Bof).
    virtual QString FollowingString(qsizetype aLength) const = 0;
    // Whether the text goes on with aTestedString, under the cursor's compare mode.
    virtual bool FollowingStringIs(const QString& aTestedString) const = 0;
    // False when there is no current character.
    virtual bool CurrentCharIsOneOf(const QString& aChars) const = 0;

    virtual bool Bof() const = 0;
    virtual bool Eof() const = 0;
    // Each move answers whether the cursor then stands on a character.
    virtual bool MoveToNextChar() = 0;
    virtual bool MoveToPreviousChar() = 0;
    virtual bool MoveOverChars(qsizetype aCount) = 0;

    virtual QString AnalyzedString() const = 0;
};
