/*
 * Reads and builds JSON values on top of nlohmann::ordered_json, converting between its UTF-8
 * strings and QString. Text becomes a value tree in TryParseJson; callers then step through it by
 * name or index and hand each value to a reader that checks the kind first and converts
 * afterwards. A value that does not fit raises EJsonReadingError with the kind or text found,
 * while the Try and Find functions report failure in their result. The writers all end in
 * JsonAddValue, which keeps names unique.
 */
#include "DbxJsonHelpers.h"

#include "Vell.h"
#include "VellText.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The caller must have checked that aString is a string: get_ref throws nlohmann's own type error
// for any other kind, not EJsonReadingError.
QString TextOf(const TJsonValue& aString)
{
    return QString::fromStdString(aString.get_ref<const std::string&>());
}

// The number when it was written as a whole number that fits TInteger.
template <class TInteger> std::optional<TInteger> IntegerOf(const TJsonValue& aNumber)
{
    // This test must come first: is_number_integer is also true for unsigned numbers, and one
    // above the qint64 range would be changed by get<qint64>. The parser stores whole numbers
    // without a minus sign as unsigned.
    if (aNumber.is_number_unsigned()) {
        const auto number = aNumber.get<quint64>();
        if (std::in_range<TInteger>(number))
            return TInteger(number);
    } else if (aNumber.is_number_integer()) {
        // Reached by negative numbers and by those added from a signed integer, as in
        // JsonAddInteger.
        const auto number = aNumber.get<qint64>();
        if (std::in_range<TInteger>(number))
            return TInteger(number);
    }
    // Numbers held as floating point end here, so 1.0 and 1e3 give none although their value is
    // whole.
    return std::nullopt;
}

// The whole number of aValue in the range of TInteger; raises for anything else.
template <class TInteger> TInteger JsonAsWholeNumber(const TJsonValue& aValue)
{
    if (!aValue.is_number())
        throw EJsonReadingError("Int expected but %s read", {JsonKindName(aValue)});
    // For qint32, 3000000000 is a number but fails in_range, so the error below quotes it; a text
    // or a boolean has already raised the kind error above.
    if (const auto integer = IntegerOf<TInteger>(aValue))
        return *integer;
    throw EJsonReadingError("Cannot convert number %s to integer", {QString::fromStdString(aValue.dump())});
}

// Decimal digits with an optional leading sign.
std::optional<int> DateComponentOf(QStringView aText)
{
    // Checking each character first keeps out blanks and other characters that toInt might accept.
    // "+5" gives 5; a lone "+" or an empty text passes the loop and is turned down by toInt.
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar character = aText[i];
        const bool isSign = i == 0 && (character == u'+' || character == u'-');
        if (!isSign && !(character >= u'0' && character <= u'9'))
            return std::nullopt;
    }
    bool ok = false;
    const int component = aText.toInt(&ok);
    return ok ? std::optional<int>(component) : std::nullopt;
}

} // namespace

std::optional<TJsonValue> TryParseJson(const QString& aText)
{
    // The names already read in each object being read, by the depth at which its pairs are reported
    // (one more than the depth of its start).
    std::vector<std::unordered_set<std::string>> namesByDepth;
    // Returning false for a key makes the parser drop that pair. In {"a":1,"b":{"a":2},"a":3} the
    // outer names are collected at depth 1 and the inner ones at depth 2, so the inner "a" stays
    // and only the last pair goes.
    const TJsonValue::parser_callback_t keepFirstPair
        = [&namesByDepth](int aDepth, TJsonValue::parse_event_t anEvent, TJsonValue& aParsed) {
              switch (anEvent) {
              case TJsonValue::parse_event_t::object_start:
                  namesByDepth.resize(aDepth + 2);
                  // A previous object at the same depth may have left its names here; without
                  // clearing, [{"a":1},{"a":2}] would lose the second "a".
                  namesByDepth[aDepth + 1].clear();
                  return true;
              case TJsonValue::parse_event_t::key:
                  return namesByDepth[aDepth].insert(aParsed.get<std::string>()).second;
              default:
                  return true;
              }
          };
    // The last argument turns exceptions off, so invalid text, the empty text included, comes back
    // as a discarded value. The text null is valid and gives a null value, not none.
    TJsonValue value = TJsonValue::parse(aText.toStdString(), keepFirstPair, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

QString JsonKindName(const TJsonValue& aValue)
{
    switch (aValue.type()) {
    case TJsonValue::value_t::object:
        return QStringLiteral("object");
    case TJsonValue::value_t::array:
        return QStringLiteral("array");
    case TJsonValue::value_t::string:
        return QStringLiteral("string");
    case TJsonValue::value_t::number_integer:
    case TJsonValue::value_t::number_unsigned:
    case TJsonValue::value_t::number_float:
        return QStringLiteral("number");
    // Booleans are named by their value, so an error reads "Object expected but true read".
    case TJsonValue::value_t::boolean:
        return aValue.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case TJsonValue::value_t::null:
        return QStringLiteral("null");
    case TJsonValue::value_t::binary:
    case TJsonValue::value_t::discarded:
        break;
    }
    VELL_ASSERT_MSG(false, QStringLiteral("Value of no JSON kind"));
}

const TJsonValue* JsonFindValue(const TJsonValue& anObject, const QString& aName)
{
    VELL_ASSERT(anObject.is_object());
    // The iterator yields the value alone, not the pair. The pointer leads into anObject and does
    // not outlive it.
    const auto pair = anObject.find(aName.toStdString());
    return pair == anObject.end() ? nullptr : &*pair;
}

const TJsonValue& JsonGetValue(const TJsonValue& anObject, const QString& aName)
{
    // A pair whose value is null counts as present and is returned.
    if (const TJsonValue* value = JsonFindValue(anObject, aName))
        return *value;
    throw EJsonReadingError("Pair with name \"%s\" is missing in object", {aName});
}

const TJsonValue& JsonGetItem(const TJsonValue& anArray, int anIndex)
{
    VELL_ASSERT(anArray.is_array());
    // The const operator[] of the library does not check the index itself, so this must run before
    // it.
    if (anIndex < 0 || std::size_t(anIndex) >= anArray.size())
        throw EJsonReadingError("Array index %d out of bounds", {anIndex});
    return anArray[std::size_t(anIndex)];
}

const TJsonValue& JsonAsObject(const TJsonValue& aValue)
{
    if (!aValue.is_object())
        throw EJsonReadingError("Object expected but %s read", {JsonKindName(aValue)});
    return aValue;
}

const TJsonValue& JsonAsArray(const TJsonValue& aValue)
{
    if (!aValue.is_array())
        throw EJsonReadingError("Array expected but %s read", {JsonKindName(aValue)});
    return aValue;
}

QString JsonAsString(const TJsonValue& aValue, bool aKeepSpaces, bool aRequireNonEmpty)
{
    if (!aValue.is_string())
        throw EJsonReadingError("String expected but %s read", {JsonKindName(aValue)});
    // Trimming precedes the emptiness test: a text of blanks only raises under aRequireNonEmpty,
    // unless aKeepSpaces is set.
    const QString text = aKeepSpaces ? TextOf(aValue) : Trim(TextOf(aValue));
    if (aRequireNonEmpty && text.isEmpty())
        throw EJsonReadingError(QStringLiteral("String cannot be empty"));
    return text;
}

bool JsonAsBoolean(const TJsonValue& aValue)
{
    if (!aValue.is_boolean())
        throw EJsonReadingError("Bool expected but %s read", {JsonKindName(aValue)});
    return aValue.get<bool>();
}

qint32 JsonAsInteger(const TJsonValue& aValue)
{
    return JsonAsWholeNumber<qint32>(aValue);
}

qint64 JsonAsInt64(const TJsonValue& aValue)
{
    return JsonAsWholeNumber<qint64>(aValue);
}

QDate JsonAsDate(const TJsonValue& aValue)
{
    if (!aValue.is_string())
        throw EJsonReadingError("Date string in format \"yyyy-mm-dd\" expected but %s read", {JsonKindName(aValue)});
    const QString text = TextOf(aValue);
    if (const auto date = TryDecodeJsonDate(text))
        return *date;
    // Quotes the text as it was read, with its spaces.
    throw EJsonReadingError("Cannot convert \"%s\" to date in format \"yyyy-mm-dd\"", {text});
}

std::optional<QDate> TryDecodeJsonDate(const QString& aText)
{
    const QString text = QString(aText).remove(u' ');
    // The length is tested first, so the fixed positions below exist. "2024 - 02 - 29" passes once
    // its spaces are removed, while "2024-2-29" is too short.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QStringView view(text);
    const auto year = DateComponentOf(view.sliced(0, 4));
    const auto month = DateComponentOf(view.sliced(5, 2));
    const auto day = DateComponentOf(view.sliced(8, 2));
    // QDate knows years before 1 too; a calendar date here starts with year 1.
    if (!year || !month || !day || *year < 1)
        return std::nullopt;
    // QDate checks the calendar: 2024-02-29 is valid, 2023-02-29 is not.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

TJsonValue& JsonAddString(TJsonValue& anObject, const QString& aName, const QString& aText)
{
    // A null QString is stored as an empty JSON string, not as null.
    return JsonAddValue(anObject, aName, aText.toStdString());
}

TJsonValue& JsonAddInteger(TJsonValue& anObject, const QString& aName, qint32 anInteger)
{
    return JsonAddValue(anObject, aName, anInteger);
}

TJsonValue& JsonAddValue(TJsonValue& anObject, const QString& aName, TJsonValue aValue)
{
    VELL_ASSERT(anObject.is_object());
    const std::string name = aName.toStdString();
    // emplace would leave an existing pair unchanged and return its old value, so the name must be
    // new.
    VELL_ASSERT_MSG(!anObject.contains(name), FormatWithObjects("Pair with name \"%s\" already exists", {aName}));
    return *anObject.emplace(name, std::move(aValue)).first;
}

TJsonValue& JsonAddObject(TJsonValue& anObject, const QString& aName)
{
    // An empty object rather than a default TJsonValue, which would be null and fail the object
    // assertion when pairs are added to it.
    return JsonAddValue(anObject, aName, TJsonValue::object());
}
