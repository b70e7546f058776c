/*
 * Checks how a company is read from JSON: both texts are trimmed, and a name left empty becomes
 * "Firma" while an empty IC stays empty. Missing pairs and values of a wrong type raise reading
 * errors, but anything other than an object fails an assertion.
 */
#include "TQuonCompany.h"
#include "QuonTestSupport.h"
#include "TestSupport.h"

TEST(TQuonCompanyTest, Reading)
{
    const struct {
        const char* json;
        const char* nameOrError;
        // Null marks a row that must fail; nameOrError then holds the error instead of the name.
        const char* ic;
    } cases[] = {
        {R"({"Name":"  Acme s.r.o. ","IC":" 12345678 ","Other":1})", "Acme s.r.o.", "12345678"},
        {R"({"IC":"1","Name":"Acme"})", "Acme", "1"},
        {R"({"Name":"   ","IC":""})", "Firma", ""},
        {R"({"Name":"","IC":"  "})", "Firma", ""},
        {R"({"Name":"Acme"})", "EJsonReadingError: Pair with name \"IC\" is missing in object", nullptr},
        {R"({"name":"Acme","IC":"1"})", "EJsonReadingError: Pair with name \"Name\" is missing in object", nullptr},
        {R"({"Name":null,"IC":"1"})", "EJsonReadingError: String expected but null read", nullptr},
        {R"({"Name":"Acme","IC":12345678})", "EJsonReadingError: String expected but number read", nullptr},
        {R"({"Name":"Acme","IC":null})", "EJsonReadingError: String expected but null read", nullptr},
        // The name is read first.
        {R"({"IC":5})", "EJsonReadingError: Pair with name \"Name\" is missing in object", nullptr},
    };
    for (const auto& c : cases) {
        Ref<YQuonCompany> company;
        // When Create throws, company stays null and error takes the exception's class and
        // message.
        const QString error = ErrorOf<EException>([&] { company = TQuonCompany::Create(Json(c.json)); });
        if (!c.ic) {
            EXPECT_EQ(error, QString::fromUtf8(c.nameOrError)) << c.json;
            continue;
        }
        // Stops before the null company is used below, and shows the unexpected error.
        ASSERT_TRUE(company) << c.json << ": " << error.toStdString();
        EXPECT_EQ(company->Name(), QString::fromUtf8(c.nameOrError)) << c.json;
        EXPECT_EQ(company->IC(), QString::fromUtf8(c.ic)) << c.json;
    }
}

TEST(TQuonCompanyTest, Info)
{
    EXPECT_EQ(TQuonCompany::Create(Json(R"({"Name":"","IC":"42"})"))->Info(),
        QStringLiteral("<TQuonCompany: Name=\"Firma\", IC=\"42\">"));
}

TEST(TQuonCompanyTest, ReadsOnlyAnObject)
{
    // The array holds both names as elements, so finding them is not enough.
    EXPECT_TRUE(FailsAssertion([] { TQuonCompany::Create(Json(R"(["Name","IC"])")); }));
}
