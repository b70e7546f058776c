#pragma once

#include "EVellException.h"

#include <QDate>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A JSON value of any kind; objects keep their pairs in the order they were read or added.
using TJsonValue = nlohmann::ordered_json;

// Every failure to read a JSON document as expected.
class EJsonReadingError : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("EJsonReadingError"); }
};

// Parses a JSON text (service replies, the configuration file); none when it is not valid JSON.
// When a name occurs twice in one object, the first pair is kept and the later ones are dropped.
std::optional<TJsonValue> TryParseJson(const QString& aText);

// "object", "array", "string", "number", "true", "false" or "null".
QString JsonKindName(const TJsonValue& aValue);

// Readers. The object and array arguments must be of that kind (assertion); the As... readers raise
// EJsonReadingError when the value is of another kind or cannot be read as asked.

// The value of the pair with exactly that name (letter case counts), or nullptr.
const TJsonValue* JsonFindValue(const TJsonValue& anObject, const QString& aName);
const TJsonValue& JsonGetValue(const TJsonValue& anObject, const QString& aName);
const TJsonValue& JsonGetItem(const TJsonValue& anArray, int anIndex);
const TJsonValue& JsonAsObject(const TJsonValue& aValue);
const TJsonValue& JsonAsArray(const TJsonValue& aValue);
// Unless aKeepSpaces, leading and trailing characters up to the blank (code 32) are removed.
QString JsonAsString(const TJsonValue& aValue, bool aKeepSpaces, bool aRequireNonEmpty);
bool JsonAsBoolean(const TJsonValue& aValue);
// Only a number written as a whole number (no fraction, no exponent) within the 32-bit range.
qint32 JsonAsInteger(const TJsonValue& aValue);
// The same within the 64-bit range.
qint64 JsonAsInt64(const TJsonValue& aValue);
QDate JsonAsDate(const TJsonValue& aValue);

// A date written "yyyy-mm-dd"; spaces anywhere are ignored. None for any other text.
std::optional<QDate> TryDecodeJsonDate(const QString& aText);

// Writers. Each asserts that anObject is an object without a pair of that name and returns the value
// now held by anObject; the reference stays valid until the next pair is added to anObject.
TJsonValue& JsonAddString(TJsonValue& anObject, const QString& aName, const QString& aText);
TJsonValue& JsonAddInteger(TJsonValue& anObject, const QString& aName, qint32 anInteger);
TJsonValue& JsonAddValue(TJsonValue& anObject, const QString& aName, TJsonValue aValue);
TJsonValue& JsonAddObject(TJsonValue& anObject, const QString& aName);
