#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <cstdint>

// Plain values where one reserved value stands for "no value".

using NullableInteger = qint32;
inline constexpr NullableInteger NullInteger = INT32_MIN;

using NullableString = QString;
inline const NullableString NullString = QStringLiteral("{NULLstring}");

using NullableChar = QChar;
inline constexpr NullableChar NullChar = QChar(0);

// Days since 30 December 1899.
using NullableDateTime = double;
inline constexpr NullableDateTime NullDateTime = 0;
