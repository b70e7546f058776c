#pragma once

#include "TVellFormatArgument.h"
#include "YVellObject.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

// How texts are compared and hashed.
enum TVellStringCompareMode { cmCaseSensitive, cmCaseInsensitive };

enum TVellLetterCase { lcLower, lcUpper };

// The library's text hash over the text's code points; never negative. The empty text hashes to
// 0x03020100.
TVellHash TextHash(const QString& aText);
// The same over the lower-cased text for cmCaseInsensitive, so texts that TextsEqual calls equal under
// the mode hash alike.
TVellHash TextHash(const QString& aText, TVellStringCompareMode aCompareMode);

// Case-insensitively: the same length and the same code units after lower-casing each of them.
bool TextsEqual(const QString& a, const QString& b, TVellStringCompareMode aCompareMode);

// The text with each code unit lower-cased on its own, so the length stays.
QString LowerCaseByUnits(const QString& aText);

// Locale-aware comparison (the default QLocale); only the sign of the result counts.
int CompareTexts(const QString& a, const QString& b, TVellStringCompareMode aCompareMode);

// a + aSeparator + b when both are non-empty; otherwise a + b.
QString JoinNonEmpty(const QString& a, const QString& aSeparator, const QString& b);

// JoinNonEmpty of aText and FormatWithObjects of aFormat with anArguments.
QString AppendFormatted(const QString& aText, const QString& aSeparator, const QString& aFormat,
    std::initializer_list<TVellFormatArgument> anArguments = {});

QString ChangeLetterCase(const QString& aText, TVellLetterCase aLetterCase);

// aText split at each of aSeparatorChars; consecutive separators give empty parts, an empty text none.
// A character of aQuoteChars toggles a quoted state in which separators do not split; the quote
// characters stay in the parts when aKeepQuotes.
QStringList SplitAtAnyOf(
    const QString& aText, const QString& aSeparatorChars, const QString& aQuoteChars = {}, bool aKeepQuotes = true);

// aText without the leading and trailing characters up to and including the blank (code 32), control
// characters among them.
QString Trim(const QString& aText);
