#pragma once

#include "YVellObject.h"

#include <QString>

// How texts are compared and hashed.
enum TVellStringCompareMode { cmCaseSensitive, cmCaseInsensitive };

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
