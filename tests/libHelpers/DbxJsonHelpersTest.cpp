/*
 * Feeds small JSON texts to the JSON helpers and compares values, messages and dumped output.
 * Typically Json parses the text of a table row, a helper reads the value, and the result or the
 * message caught by ReadingErrorOf is compared with the row. Two failures are kept apart:
 * unsuitable input raises EJsonReadingError, and misuse by the caller raises EAssertionFailed,
 * which AssertionOf catches. Parsed values must outlive the references and pointers that helpers
 * return into them.
 */
#include "DbxJsonHelpers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// value() throws when the text did not parse, so a mistyped row fails its test instead of going on
// with an empty value.
TJsonValue Json(const char* aText)
{
    return TryParseJson(QString::fromUtf8(aText)).value();
}

// The message of the reading error that aRead raises.
QString ReadingErrorOf(const std::function<void()>& aRead)
{
    try {
        aRead();
    } catch (const EJsonReadingError& error) {
        EXPECT_EQ(error.ClassName(), QStringLiteral("EJsonReadingError"));
        return error.Message();
    }
    // Reached when aRead returned normally. The failure is recorded without ending the test, and
    // the caller gets an empty message to compare.
    ADD_FAILURE() << "no reading error";
    return {};
}

QString AssertionOf(const std::function<void()>& aCall)
{
    try {
        aCall();
    } catch (const EAssertionFailed& failure) {
        return failure.Message();
    }
    ADD_FAILURE() << "no assertion failure";
    return {};
}

} // namespace

TEST(DbxJsonHelpersTest, KindNames)
{
    // There is no common name for booleans: true and false are named by value. Numbers share one
    // name whatever their sign or fraction.
    const struct {
        const char* json;
        const char* kind;
    } cases[] = {
        {R"({"a":1})", "object"},
        {"[]", "array"},
        {R"("5")", "string"},
        {"5", "number"},
        {"-5", "number"},
        {"5.5", "number"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonKindName(Json(c.json)), QString::fromLatin1(c.kind)) << c.json;
}

TEST(DbxJsonHelpersTest, ReadersRejectOtherKindsNamingTheKindRead)
{
    using TReader = std::function<void(const TJsonValue&)>;
    // The rows below refer to these objects instead of copying them, so they must be declared
    // before the table and outlive it.
    const TReader asObject = [](const TJsonValue& v) { JsonAsObject(v); };
    const TReader asArray = [](const TJsonValue& v) { JsonAsArray(v); };
    const TReader asString = [](const TJsonValue& v) { JsonAsString(v, true, false); };
    const TReader asBoolean = [](const TJsonValue& v) { JsonAsBoolean(v); };
    const TReader asInteger = [](const TJsonValue& v) { JsonAsInteger(v); };
    const TReader asDate = [](const TJsonValue& v) { JsonAsDate(v); };
    const struct {
        const TReader& read;
        const char* json;
        const char* message;
    } cases[] = {
        {asObject, "null", "Object expected but null read"},
        {asObject, "[1]", "Object expected but array read"},
        {asArray, R"({"a":[]})", "Array expected but object read"},
        {asString, "5", "String expected but number read"},
        {asString, "false", "String expected but false read"},
        {asBoolean, R"("true")", "Bool expected but string read"},
        {asBoolean, "1", "Bool expected but number read"},
        {asInteger, R"("12")", "Int expected but string read"},
        {asInteger, "true", "Int expected but true read"},
        {asDate, "20240105", R"(Date string in format "yyyy-mm-dd" expected but number read)"},
        {asDate, "null", R"(Date string in format "yyyy-mm-dd" expected but null read)"},
    };
    for (const auto& c : cases) {
        const TJsonValue value = Json(c.json);
        EXPECT_EQ(ReadingErrorOf([&] { c.read(value); }), QString::fromUtf8(c.message)) << c.json;
    }
}

TEST(DbxJsonHelpersTest, ReadersReturnValuesOfTheirKind)
{
    const TJsonValue document = Json(R"({"o":{"a":1},"l":[1,2],"t":true,"f":false})");
    // Equal addresses show that the element inside document is returned and not a copy, so the
    // result lives no longer than document.
    EXPECT_EQ(&JsonAsObject(document["o"]), &document["o"]);
    EXPECT_EQ(&JsonAsArray(document["l"]), &document["l"]);
    EXPECT_TRUE(JsonAsBoolean(document["t"]));
    EXPECT_FALSE(JsonAsBoolean(document["f"]));
}

TEST(DbxJsonHelpersTest, StringsAreTrimmedUnlessSpacesAreKept)
{
    const struct {
        const char* json;
        bool keepSpaces;
        bool requireNonEmpty;
        const char* expected; // nullptr: "String cannot be empty"
    } cases[] = {
        {R"("  abc ")", false, true, "abc"},
        {R"("  abc ")", true, true, "  abc "},
        {R"("\t\r\n\u0001a b\u0000 ")", false, true, "a b"},
        {R"("\u00a0abc")", false, true, "\u00a0abc"},
        {R"("   ")", false, true, nullptr},
        {R"("   ")", false, false, ""},
        {R"("   ")", true, true, "   "},
        {R"("")", true, true, nullptr},
        {R"("\u017eluť \"x\" \ud83d\ude00")", true, true, "žluť \"x\" 😀"},
    };
    for (const auto& c : cases) {
        const TJsonValue value = Json(c.json);
        // Emptiness is judged after trimming: three spaces are refused when trimmed, but count as
        // three characters when keepSpaces is true.
        if (c.expected)
            EXPECT_EQ(JsonAsString(value, c.keepSpaces, c.requireNonEmpty), QString::fromUtf8(c.expected)) << c.json;
        else
            EXPECT_EQ(ReadingErrorOf([&] { JsonAsString(value, c.keepSpaces, c.requireNonEmpty); }),
                QStringLiteral("String cannot be empty"))
                << c.json;
    }
}

TEST(DbxJsonHelpersTest, IntegersAreWholeNumbersIn32Bits)
{
    const struct {
        const char* json;
        qint32 expected;
    } accepted[] = {{"12", 12}, {"-12", -12}, {"0", 0}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}};
    for (const auto& c : accepted)
        EXPECT_EQ(JsonAsInteger(Json(c.json)), c.expected) << c.json;

    // A number written with a fraction or exponent is refused even when it is whole. The message
    // shows the parsed value, so 1e2 appears as 100.0. 18446744073709551615 is 2^64 - 1 and would
    // turn into -1 if it were converted to a signed type before the range check.
    const struct {
        const char* json;
        const char* message;
    } rejected[] = {
        {"12.5", "Cannot convert number 12.5 to integer"},
        {"12.0", "Cannot convert number 12.0 to integer"},
        {"2147483648", "Cannot convert number 2147483648 to integer"},
        {"-2147483649", "Cannot convert number -2147483649 to integer"},
        {"18446744073709551615", "Cannot convert number 18446744073709551615 to integer"},
        {"1e2", "Cannot convert number 100.0 to integer"},
    };
    for (const auto& c : rejected) {
        const TJsonValue value = Json(c.json);
        EXPECT_EQ(ReadingErrorOf([&] { JsonAsInteger(value); }), QString::fromUtf8(c.message)) << c.json;
    }
}

TEST(DbxJsonHelpersTest, LongIntegersAreWholeNumbersIn64Bits)
{
    const struct {
        const char* json;
        qint64 expected;
    } accepted[] = {{"5000000000", 5'000'000'000}, {"-12", -12}, {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN}};
    for (const auto& c : accepted)
        EXPECT_EQ(JsonAsInt64(Json(c.json)), c.expected) << c.json;

    // 9223372036854775808 is INT64_MAX + 1. It still fits an unsigned 64-bit number, so the limit
    // has to be checked before converting to qint64.
    const struct {
        const char* json;
        const char* message;
    } rejected[] = {
        {R"("5000000000")", "Int expected but string read"},
        {"5000000000.5", "Cannot convert number 5000000000.5 to integer"},
        {"9223372036854775808", "Cannot convert number 9223372036854775808 to integer"},
    };
    for (const auto& c : rejected) {
        const TJsonValue value = Json(c.json);
        EXPECT_EQ(ReadingErrorOf([&] { JsonAsInt64(value); }), QString::fromUtf8(c.message)) << c.json;
    }
}

TEST(DbxJsonHelpersTest, PairsAreFoundByExactName)
{
    const TJsonValue object = Json(R"({"Name":"x","Empty":null})");
    // A hit is a pointer into object and a miss is nullptr without an error. Case matters, so
    // "name" does not find "Name".
    EXPECT_EQ(JsonFindValue(object, QStringLiteral("Name")), &object["Name"]);
    EXPECT_EQ(JsonFindValue(object, QStringLiteral("name")), nullptr);
    // A null value is present; readers of optional pairs tell it from absence themselves.
    ASSERT_NE(JsonFindValue(object, QStringLiteral("Empty")), nullptr);
    EXPECT_TRUE(JsonFindValue(object, QStringLiteral("Empty"))->is_null());

    EXPECT_EQ(&JsonGetValue(object, QStringLiteral("Name")), &object["Name"]);
    EXPECT_EQ(ReadingErrorOf([&] { JsonGetValue(object, QStringLiteral("name")); }),
        QStringLiteral(R"(Pair with name "name" is missing in object)"));
}

TEST(DbxJsonHelpersTest, ItemsAreReadWithinBounds)
{
    const TJsonValue array = Json("[10,20,30]");
    EXPECT_EQ(JsonAsInteger(JsonGetItem(array, 0)), 10);
    EXPECT_EQ(JsonAsInteger(JsonGetItem(array, 2)), 30);
    // One below the first index, one past the last, and the smallest int. The message must quote
    // the index with its sign.
    for (const int index : {-1, 3, INT32_MIN}) {
        EXPECT_EQ(ReadingErrorOf([&] { JsonGetItem(array, index); }),
            QStringLiteral("Array index %1 out of bounds").arg(index));
    }
    EXPECT_EQ(ReadingErrorOf([] { JsonGetItem(Json("[]"), 0); }), QStringLiteral("Array index 0 out of bounds"));
}

TEST(DbxJsonHelpersTest, TheFirstPairOfARepeatedNameCounts)
{
    // Repeats in nested objects, in objects of arrays and in objects dropped as repeats themselves;
    // the same name in different objects is no repeat.
    const TJsonValue document = Json(R"({"a":1,"b":{"a":2,"a":3},"a":4,)"
                                     R"("c":[{"a":5},{"a":6,"a":{"x":0}}],)"
                                     R"("b":{"x":{"y":8},"z":[{"a":1}]},"d":{"a":9,"d":{"d":10}},"d":11})");
    // Later values are dropped whole and the first keeps its place: "a" stays 1 and not 4, "b"
    // keeps {"a":2} and loses the later object with x and z, and "d" keeps its object instead of
    // 11.
    EXPECT_EQ(document.dump(), R"({"a":1,"b":{"a":2},"c":[{"a":5},{"a":6}],"d":{"a":9,"d":{"d":10}}})");
    EXPECT_EQ(JsonAsInteger(JsonGetValue(document, QStringLiteral("a"))), 1);
}

TEST(DbxJsonHelpersTest, TextsThatAreNotJsonAreRejected)
{
    for (const char* text : {"", " ", "{", R"({"a":1,})", "[1,]", "{} {}", R"({"a":1} x)", "'a'", R"({a:1})",
             "// note\n{}", "1e400", "NaN", R"({"a":"\ud800"})"})
        EXPECT_FALSE(TryParseJson(QString::fromUtf8(text)).has_value()) << text;

    // Any kind of value may stand at the root.
    EXPECT_EQ(JsonKindName(Json(" [1] ")), QStringLiteral("array"));
    EXPECT_EQ(JsonAsString(Json(R"("x")"), false, true), QStringLiteral("x"));
}

TEST(DbxJsonHelpersTest, DatesAreYearMonthDayWithSpacesIgnored)
{
    // Spaces are dropped wherever they stand, so "2 0 2 4-0 1-0 5" becomes 2024-01-05, but a tab
    // is not. The rest must be four, two and two digits: "-024-01-05" has the right length but a
    // sign in place of a digit. The date must also exist, so February 29 passes in 2024 and fails
    // in 2023.
    const struct {
        const char* text;
        QDate expected; // invalid: rejected
    } cases[] = {
        {"2024-01-05", QDate(2024, 1, 5)},
        {" 2024-01-05 ", QDate(2024, 1, 5)},
        {"2024 - 01 - 05", QDate(2024, 1, 5)},
        {"2 0 2 4-0 1-0 5", QDate(2024, 1, 5)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"0001-01-01", QDate(1, 1, 1)},
        {"2024-1-5", {}},
        {"05.01.2024", {}},
        {"2024/01/05", {}},
        {"2023-02-29", {}},
        {"2024-13-01", {}},
        {"2024-00-10", {}},
        {"2024-04-31", {}},
        {"0000-01-05", {}},
        {"-024-01-05", {}},
        {"2024--1-05", {}},
        {"2024-01-05T10:00", {}},
        {"\t2024-01-05", {}},
        {"2024-0x-05", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> date = TryDecodeJsonDate(QString::fromUtf8(c.text));
        // A rejected text gives QDate(), which equals the row's invalid date. The next check is
        // needed because an optional holding an invalid date would pass this one.
        EXPECT_EQ(date.value_or(QDate()), c.expected) << c.text;
        EXPECT_EQ(date.has_value(), c.expected.isValid()) << c.text;
    }
}

TEST(DbxJsonHelpersTest, DateReaderReportsTheTextAsRead)
{
    EXPECT_EQ(JsonAsDate(Json(R"(" 2024 - 01 - 05 ")")), QDate(2024, 1, 5));
    EXPECT_EQ(ReadingErrorOf([] { JsonAsDate(Json(R"(" 2024-1-5")")); }),
        QStringLiteral(R"(Cannot convert " 2024-1-5" to date in format "yyyy-mm-dd")"));
}

TEST(DbxJsonHelpersTest, WritersAddPairsInOrder)
{
    TJsonValue root = TJsonValue::object();
    // The returned reference leads into root, so nested objects are filled in place. proxy and
    // routing are not used again once "List" is added, so nothing relies on them surviving that
    // addition.
    TJsonValue& proxy = JsonAddObject(root, QStringLiteral("Proxy"));
    TJsonValue& routing = JsonAddObject(proxy, QStringLiteral("Routing"));
    EXPECT_EQ(JsonAddString(routing, QStringLiteral("Kind"), QStringLiteral("Custom")), TJsonValue("Custom"));
    JsonAddString(routing, QStringLiteral("Host"), QStringLiteral("prox\u00fd \"1\"\\"));
    EXPECT_EQ(JsonAddInteger(routing, QStringLiteral("Port"), 3128), TJsonValue(3128));
    const TJsonValue& list = JsonAddValue(root, QStringLiteral("List"), TJsonValue::array({1, "a"}));
    EXPECT_EQ(&list, &root["List"]);

    const QString text = QString::fromStdString(root.dump());
    EXPECT_EQ(text,
        QStringLiteral(R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxý \"1\"\\","Port":3128}},)"
                       R"("List":[1,"a"]})"));
    const TJsonValue read = TryParseJson(text).value();
    const TJsonValue& readRouting
        = JsonGetValue(JsonGetValue(read, QStringLiteral("Proxy")), QStringLiteral("Routing"));
    EXPECT_EQ(JsonAsString(JsonGetValue(readRouting, QStringLiteral("Host")), true, true),
        QStringLiteral("prox\u00fd \"1\"\\"));
}

TEST(DbxJsonHelpersTest, MisuseIsAnAssertionFailure)
{
    TJsonValue object = Json(R"({"Kind":"System"})");
    EXPECT_TRUE(AssertionOf([&] {
        JsonAddString(object, QStringLiteral("Kind"), QStringLiteral("Direct"));
    }).startsWith(QStringLiteral(R"(Pair with name "Kind" already exists (DbxJsonHelpers.cpp, line )")));
    // The failed call must leave the object as it was, so the name has to be checked before the
    // value is stored.
    EXPECT_EQ(object.dump(), R"({"Kind":"System"})");

    TJsonValue array = Json("[]");
    // A container of the wrong kind is the caller's mistake and fails an assertion, even for a
    // parsed null. A missing pair or an index out of bounds raises a reading error instead.
    const std::function<void()> misuses[] = {
        [&] { JsonAddObject(array, QStringLiteral("a")); },
        [&] { JsonFindValue(array, QStringLiteral("a")); },
        [&] { JsonGetValue(Json("null"), QStringLiteral("a")); },
        [&] { JsonGetItem(object, 0); },
    };
    for (const auto& misuse : misuses)
        EXPECT_TRUE(AssertionOf(misuse).contains(QStringLiteral("DbxJsonHelpers.cpp")));
}
