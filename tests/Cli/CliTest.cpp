/*
 * Checks the functions that turn HTML, friendly errors and product lists into the output of the
 * command-line program. Small helpers write JSON text shaped like the service's reply, parse it
 * and build the company and product objects from it, and each test compares the result with a
 * literal. The fixture sets the locale before each test, because the expected list text holds
 * formatted dates.
 */
#include "Cli.h"
#include "DbxJsonHelpers.h"
#include "Dorrik.h"
#include "Environment.h"
#include "EnvironmentStart.h"
#include "TQuonCompany.h"
#include "TQuonFriendlyError.h"
#include "TQuonProductList.h"
#include "TVellStringList.h"
#include "TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TJsonValue JsonOf(const char* aText)
{
    // value() throws when the text does not parse, so a mistake in a literal fails its test at
    // once.
    return TryParseJson(QString::fromUtf8(aText)).value();
}

// A product of the service's reply; only what the order and the list look at differs.
QString ProductJson(const char* aName, const char* aLicenseNumber, bool aValid, const char* aReleaseDate = "null")
{
    // The values go in as they are, without JSON escaping: a quote in aName must arrive already
    // escaped, and aReleaseDate must bring its own quotes, so that the default null stays a JSON
    // null. The arg() call with all four strings replaces the markers in one pass, so a "%2"
    // inside a name would not be replaced again.
    return QStringLiteral("{\"Name\":\"%1\",\"Version\":\"5.1.3\",\"ReleaseDate\":%2,\"LicenseNumber\":\"%3\","
                          "\"SubscriptionEndDate\":\"2026-01-31\",\"SubscriptionValid\":%4}")
        .arg(QString::fromUtf8(aName), QString::fromUtf8(aReleaseDate), QString::fromUtf8(aLicenseNumber),
            aValid ? QStringLiteral("true") : QStringLiteral("false"));
}

Ref<YQuonProductList> ProductsOf(const QStringList& aProducts)
{
    // An empty aProducts gives "[]" and so a list without products, which the tests of the empty
    // output rely on.
    return TQuonProductList::Create(
        TryParseJson(QStringLiteral("[") + aProducts.join(u',') + QStringLiteral("]")).value());
}

// Reduces a list to its order; this works because the test that uses it gives each product a
// different licence number.
QStringList LicenseNumbersOf(const Ref<YQuonProductList>& aProducts)
{
    QStringList numbers;
    for (int i = 0; i < aProducts->Count(); ++i)
        numbers.append(aProducts->Items(i)->LicenseNumber());
    return numbers;
}

class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected texts must not depend on the desktop the tests run on. With this date
        // pattern 2025-05-20 is shown as 20.5.2025, without leading zeros.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetShortDateFormat(QStringLiteral("d.M.yyyy"));
    }
    // The default locale is shared by the whole process, so it is put back for tests that run
    // later.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The name holds &, < and > on purpose: both outputs must show it unchanged, neither escaped
    // nor taken for HTML. Each test gets a new fixture object and so a company of its own.
    const Ref<YQuonCompany> fCompany
        = TQuonCompany::Create(JsonOf(R"({"Name": "Firma & syn <s.r.o.>", "IC": "12345678"})"));
};

} // namespace

TEST_F(CliTest, PlainTextOfHtmlKeepsTheTextAndTheLinks)
{
    // The cases cover tags in either letter case, attributes in either kind of quotes, and
    // entities inside an address. Entities are decoded just once: "&amp;lt;" becomes "&lt;" and
    // must not go on to become "<".
    const struct {
        const char* Html;
        const char* Text;
    } cases[] = {
        {"one<br>two<BR/>three<br />four", "one\ntwo\nthree\nfour"},
        {"Kliknite na <a href=\"https://example.sk/sk/upgrade\">www.example.sk</a>.",
            "Kliknite na www.example.sk (https://example.sk/sk/upgrade)."},
        {"<a target='_blank' href='https://a.example/?x=1&amp;y=2'>A</a> a <A HREF=\"b\">B</A>",
            "A (https://a.example/?x=1&y=2) a B (b)"},
        {"metódu <b>Basic</b> a <font color=\"#0000A4\">C:\\Dáta</font>", "metódu Basic a C:\\Dáta"},
        {"&quot;Firma&quot; &lt;s.r.o.&gt; &amp; syn&nbsp;&#39;x&#39;", "\"Firma\" <s.r.o.> & syn 'x'"},
        {"&amp;lt;b&amp;gt; stays a text", "&lt;b&gt; stays a text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainTextOfHtml(QString::fromUtf8(c.Html)), QString::fromUtf8(c.Text)) << c.Html;
}

TEST_F(CliTest, FriendlyErrorTextShowsDetailsOnlyWhenThereAreAny)
{
    // The message is HTML, so its two <br> become the blank line between the sentences, while each
    // detail is a line of its own, indented by two spaces under the heading.
    const Ref<YQuonFriendlyError> withDetails = TQuonFriendlyError::Create(eiCommunicationError,
        QStringLiteral("Chyba pri komunikácii"), QStringLiteral("Prvá veta.<br><br>Druhá <b>veta</b>."),
        TVellStringList::CreateWithItems({QStringLiteral("POST https://localhost/x"), QStringLiteral("HTTP 500")}));
    EXPECT_EQ(FriendlyErrorText(withDetails),
        QStringLiteral("Chyba pri komunikácii\nPrvá veta.\n\nDruhá veta.\n\nPodrobnosti pre odborníkov:\n"
                       "  POST https://localhost/x\n  HTTP 500\n"));

    // An empty detail list drops the heading together with the blank line before it; the text ends
    // with one line break after the message.
    const Ref<YQuonFriendlyError> withoutDetails
        = TQuonFriendlyError::Create(eiAccessDenied, QStringLiteral("Nesprávne prihlasovacie údaje"),
            QStringLiteral("Skontrolujte heslo."), TVellStringList::Create());
    EXPECT_EQ(
        FriendlyErrorText(withoutDetails), QStringLiteral("Nesprávne prihlasovacie údaje\nSkontrolujte heslo.\n"));
}

TEST_F(CliTest, ProductsFollowTheProductPageOrder)
{
    // Six products share one name once case and the leading zero are ignored. Among them "1000"
    // follows "V-9" because it is longer, and "V-9" follows "ab2" only because case is ignored:
    // compared by character codes, "V" would come before "a". The invalid "Aaa" shows that
    // validity outweighs the name.
    const Ref<YQuonProductList> products = ProductsOf({
        ProductJson("Beta", "E-2", false),
        ProductJson("Alpha 10", "V-10", true),
        ProductJson("alpha 9", "V-9", true),
        ProductJson("Alpha 9", "1000", true),
        ProductJson("Alpha 9", "900", true),
        ProductJson("Alpha 9", "ab2", true),
        ProductJson("Alpha 9", "AB1", true),
        ProductJson("Alpha", "V-0", true),
        ProductJson("Aaa", "E-1", false),
        ProductJson("Alpha 09", "V-09", true),
    });
    products->Sort([](const YVellObject* a, const YVellObject* b) {
        // Sort hands over base class pointers; the cast gives null for an element that is not a
        // product, so the list must hold products only.
        return CompareProductsForSelection(dynamic_cast<const YQuonProduct*>(a), dynamic_cast<const YQuonProduct*>(b));
    });
    // Valid first; names naturally and ignoring letter case ("Alpha 9" = "alpha 9" = "Alpha 09" before
    // "Alpha 10"); equal names by the licence number, shorter first, letters ignoring their case.
    EXPECT_EQ(LicenseNumbersOf(products),
        QStringList({"V-0", "900", "AB1", "ab2", "V-9", "1000", "V-09", "V-10", "E-1", "E-2"}));
}

TEST_F(CliTest, ListAsText)
{
    // The products are deliberately not in alphabetical order: the text keeps the order it is
    // given, so sorting is a separate step before it. One has a release date and is valid, the
    // other has neither, which covers both forms of each line. Version 5.1.3 is shown padded, as
    // 5.01.003.
    const Ref<YQuonProductList> products = ProductsOf({
        ProductJson("Kavrel L/D + Doplnky", "DEMO-0534", true, "\"2025-05-20\""),
        ProductJson("Alpha 9", "DEMO-0904", false),
    });
    EXPECT_EQ(ProductListText(fCompany, products),
        QStringLiteral("Firma & syn <s.r.o.>\n"
                       "IČO: 12345678\n"
                       "\n"
                       "Kavrel L/D + Doplnky 5.01.003 (zo dňa 20.5.2025)\n"
                       "  predplatné do 31.1.2026 licencie DEMO-0534\n"
                       "\n"
                       "Alpha 9 5.01.003\n"
                       "  predplatné skončilo 31.1.2026 licencie DEMO-0904\n"));
    EXPECT_EQ(ProductListText(fCompany, ProductsOf({})),
        QStringLiteral("Firma & syn <s.r.o.>\nIČO: 12345678\n\n"
                       "Firma & syn <s.r.o.> aktuálne nemá predplatené žiadne programy.\n"));
}

TEST_F(CliTest, ListAsJson)
{
    // After C++ has read the literal, the name holds \" and after JSON parsing a plain quote,
    // which the output has to escape again.
    const Ref<YQuonProductList> products = ProductsOf({
        ProductJson("Kavrel \\\"L/D\\\"", "DEMO-0534", true, "\"2025-05-20\""),
        ProductJson("Alpha 9", "DEMO-0904", false),
    });
    const QByteArray json = ProductListJson(fCompany, products);
    // Checked on the raw bytes, because the parsing below skips white space and would not notice a
    // missing line break.
    EXPECT_TRUE(json.endsWith('\n'));
    EXPECT_EQ(TJsonValue::parse(json.toStdString()), JsonOf(R"({
        "Company": {"Name": "Firma & syn <s.r.o.>", "IC": "12345678"},
        "Products": [
            {"Name": "Kavrel \"L/D\"", "Version": "5.01.003", "ReleaseDate": "2025-05-20", "LicenseNumber": "DEMO-0534",
             "SubscriptionEndDate": "2026-01-31", "SubscriptionValid": true},
            {"Name": "Alpha 9", "Version": "5.01.003", "ReleaseDate": null, "LicenseNumber": "DEMO-0904",
             "SubscriptionEndDate": "2026-01-31", "SubscriptionValid": false}]})"));
    // An empty list must still give an array; a missing key would read as null here and fail the
    // comparison.
    EXPECT_EQ(
        TJsonValue::parse(ProductListJson(fCompany, ProductsOf({})).toStdString())["Products"], TJsonValue::array());
}
