/*
 * Checks parsing, building and writing of a JSON document whose root has to be an object. Text
 * goes in through Parse, or pairs are added to the Root of an empty document, and ToString and
 * ToUtf8 write the result. Bad text raises an exception, whereas a wrong root value handed over in
 * code fails an assertion.
 */
#include "TQuonJson.h"
#include "EQuonJsonParsingError.h"
#include "QuonTestSupport.h"
#include "TestSupport.h"

TEST(TQuonJsonTest, ParseRejectsWhatIsNotAJsonObject)
{
    // Besides broken text the table holds valid JSON whose root is an array, a string, a number, a
    // boolean or null. They all end in the same message.
    const char* const texts[] = {"", "   ", "{", "{\"a\":}", "{} {}", "{\"a\":1} x", "[{\"a\":1}]", "\"text\"", "5",
        "true", "false", "null", "<html></html>"};
    for (const char* text : texts)
        EXPECT_EQ(ErrorOf<EException>([&] { TQuonJson::Parse(QString::fromUtf8(text)); }),
            QStringLiteral("EQuonJsonParsingError: JSON syntax error"))
            << text;
}

TEST(TQuonJsonTest, WritesCompactlyWithPairsInTheirOrder)
{
    const Ref<YQuonJson> parsed = TQuonJson::Parse(QStringLiteral(
        "\r\n { \"b\" : 1 ,\n \"a\" : [ true , null, -2.5 ] , \"c\" : { \"z\" : \"x y\" , \"e\" : { } } }\n"));
    const QString compact = QStringLiteral(R"({"b":1,"a":[true,null,-2.5],"c":{"z":"x y","e":{}}})");
    EXPECT_EQ(parsed->ToString(), compact);
    EXPECT_EQ(parsed->Info(), "<TQuonJson: " + compact + ">");

    const Ref<YQuonJson> built = TQuonJson::Create();
    EXPECT_EQ(built->ToString(), QStringLiteral("{}"));
    // Pairs added through Root show up in the written text, so Root gives access to the document
    // itself. "Zeta" stays ahead of "Alpha", which sorting by name would reverse.
    JsonAddString(built->Root(), QStringLiteral("Zeta"), QStringLiteral("1"));
    JsonAddObject(built->Root(), QStringLiteral("Alpha"));
    JsonAddInteger(built->Root(), QStringLiteral("Mid"), -7);
    EXPECT_EQ(built->ToString(), QStringLiteral(R"({"Zeta":"1","Alpha":{},"Mid":-7})"));
}

TEST(TQuonJsonTest, Utf8WithoutByteOrderMarkAndWithEscapes)
{
    const Ref<YQuonJson> json = TQuonJson::Create();
    JsonAddString(json->Root(), QStringLiteral("Text"), QStringLiteral("a\"b\\c/\r\n\t\x01 Žltý kôň €"));
    const QByteArray expected = QByteArrayLiteral(
        "{\"Text\":\"a\\\"b\\\\c/\\r\\n\\t\\u0001 \xC5\xBDlt\xC3\xBD k\xC3\xB4\xC5\x88 \xE2\x82\xAC\"}");
    EXPECT_EQ(json->ToUtf8()->Bytes(), expected);
    EXPECT_EQ(json->ToString(), QString::fromUtf8(expected));
    // What was written reads back the same.
    EXPECT_EQ(TQuonJson::Parse(json->ToString())->Root(), json->Root());
}

TEST(TQuonJsonTest, RootMustBeAnObject)
{
    EXPECT_TRUE(FailsAssertion([] { TQuonJson::Create(Json("[1]")); }));
    EXPECT_TRUE(FailsAssertion([] { TQuonJson::Create(TJsonValue()); }));
}
