/*
 * Tests a licensed product: how it is read from JSON, which folder name it gets and which HTML
 * page describes its installation. The reading tests change a complete JSON product through
 * ProductJson and check the fields or the first error. The other tests mostly use Product, which
 * passes values straight to Create and so skips the trimming and date correction done while
 * reading. Tests that show dates to the user run in a fixture that fixes the short date format,
 * since their expected texts depend on it.
 */
#include "TQuonProduct.h"
#include "Environment.h"
#include "EnvironmentStart.h"
#include "QuonTestSupport.h"
#include "TVellVersion.h"
#include "TestSupport.h"

#include <optional>

namespace {

// A product as the service sends it, with the pairs of aChanges added or replacing those of a complete
// product, and without the pair named aRemoved.
TJsonValue ProductJson(const char* aChanges = "{}", const char* aRemoved = nullptr)
{
    // Name, version and licence number are padded with spaces on purpose, so each successful
    // reading also tests the trimming.
    TJsonValue product
        = Json(R"({"Name":" Alpha ","Version":" 5.2.34 ","ReleaseDate":"2024-06-15",)"
               R"("LicenseNumber":" L-1 ","SubscriptionEndDate":"2025-12-31","SubscriptionValid":true})");
    const TJsonValue changes = Json(aChanges);
    // A pair with a known name replaces the default one, and a new name is added, which lets a
    // test send a pair that the product does not know.
    for (const auto& [name, value] : changes.items())
        product[name] = value;
    // Removal comes last, so it wins even if aChanges contains the same pair.
    if (aRemoved)
        product.erase(aRemoved);
    return product;
}

// Creates a product from ready values with a fixed, valid subscription, so that a test states only
// what it is about. No release date is given unless the test asks for one.
Ref<YQuonProduct> Product(const QString& aName, const Ref<YVellVersion>& aVersion,
    const Opt<QDate>& aReleaseDate = nullptr, const QString& aLicenseNumber = QStringLiteral("L-1"))
{
    return TQuonProduct::Create(aName, aVersion, aReleaseDate, aLicenseNumber, QDate(2025, 12, 31), true);
}

// Writes the date in ISO form whatever the short date format is, so the tests using it need no
// fixture. A missing date gives "none".
QString ReleaseDateText(const Ref<YQuonProduct>& aProduct)
{
    return aProduct->ReleaseDate().ToString(
        [](const QDate& aDate) { return aDate.toString(Qt::ISODate); }, QStringLiteral("none"));
}

// Sets the short date format before each test, because the installation page and Info write dates
// with it. With "d.M.yyyy" the fifth of June 2024 appears as 5.6.2024, without leading zeros.
class TQuonProductPageTest : public testing::Test
{
protected:
    void SetUp() override { SetShortDateFormat(QStringLiteral("d.M.yyyy")); }
};

} // namespace

TEST(TQuonProductTest, ReadsACompleteProduct)
{
    // A pair with an unknown name is ignored. The checks below also show the padded texts trimmed
    // and a version of three parts read with a fourth part of 0.
    const Ref<YQuonProduct> product = TQuonProduct::Create(ProductJson(R"({"Unknown":[1]})"));
    EXPECT_EQ(product->Name(), QStringLiteral("Alpha"));
    EXPECT_TRUE(ObjectsEqual(product->Version(), TVellVersion::Create(5, 2, 34, 0)));
    EXPECT_EQ(ReleaseDateText(product), QStringLiteral("2024-06-15"));
    EXPECT_EQ(product->LicenseNumber(), QStringLiteral("L-1"));
    EXPECT_EQ(product->SubscriptionEndDate(), QDate(2025, 12, 31));
    EXPECT_TRUE(product->SubscriptionValid());
    EXPECT_FALSE(TQuonProduct::Create(ProductJson(R"({"SubscriptionValid":false})"))->SubscriptionValid());
}

TEST(TQuonProductTest, ReleaseDateIsOptional)
{
    // A missing pair and a null both mean that there is no release date. An empty string does not:
    // the table of reading errors lists it as an error.
    EXPECT_EQ(ReleaseDateText(TQuonProduct::Create(ProductJson("{}", "ReleaseDate"))), QStringLiteral("none"));
    EXPECT_EQ(ReleaseDateText(TQuonProduct::Create(ProductJson(R"({"ReleaseDate":null})"))), QStringLiteral("none"));
    // Spaces are tolerated around the date and also between its parts.
    EXPECT_EQ(ReleaseDateText(TQuonProduct::Create(ProductJson(R"({"ReleaseDate":" 2023 - 01 - 05 "})"))),
        QStringLiteral("2023-01-05"));
}

TEST(TQuonProductTest, ReadingErrors)
{
    // Each row changes or removes pairs of a complete product and names the single error expected.
    // Dates are checked against the calendar, so 2025-02-30 is refused although its format is
    // right. Numbers and strings are not accepted as booleans. The rows with several faults fix
    // the reading order: name, version, release date, licence number, end of subscription,
    // validity. In the row where both dates are numbers and the licence number is missing, the
    // message must come from the release date, because the licence number is read before the other
    // date.
    const struct {
        const char* changes;
        const char* removed;
        const char* error;
    } cases[] = {
        {"{}", "Name", "EJsonReadingError: Pair with name \"Name\" is missing in object"},
        {R"({"Name":"  "})", nullptr, "EJsonReadingError: String cannot be empty"},
        {R"({"Name":7})", nullptr, "EJsonReadingError: String expected but number read"},
        {"{}", "Version", "EJsonReadingError: Pair with name \"Version\" is missing in object"},
        {R"({"Version":""})", nullptr, "EJsonReadingError: String cannot be empty"},
        {R"({"Version":5})", nullptr, "EJsonReadingError: String expected but number read"},
        {R"({"Version":"5.x"})", nullptr, "EConvertError: Text \"5.x\" can not convert to TVellVersion."},
        {R"({"ReleaseDate":20240615})", nullptr,
            "EJsonReadingError: Date string in format \"yyyy-mm-dd\" expected but number read"},
        {R"({"ReleaseDate":"15.06.2024"})", nullptr,
            "EJsonReadingError: Cannot convert \"15.06.2024\" to date in format \"yyyy-mm-dd\""},
        {R"({"ReleaseDate":""})", nullptr, "EJsonReadingError: Cannot convert \"\" to date in format \"yyyy-mm-dd\""},
        {"{}", "LicenseNumber", "EJsonReadingError: Pair with name \"LicenseNumber\" is missing in object"},
        {R"({"LicenseNumber":" "})", nullptr, "EJsonReadingError: String cannot be empty"},
        {R"({"LicenseNumber":null})", nullptr, "EJsonReadingError: String expected but null read"},
        {"{}", "SubscriptionEndDate", "EJsonReadingError: Pair with name \"SubscriptionEndDate\" is missing in object"},
        {R"({"SubscriptionEndDate":null})", nullptr,
            "EJsonReadingError: Date string in format \"yyyy-mm-dd\" expected but null read"},
        {R"({"SubscriptionEndDate":"2025-02-30"})", nullptr,
            "EJsonReadingError: Cannot convert \"2025-02-30\" to date in format \"yyyy-mm-dd\""},
        {"{}", "SubscriptionValid", "EJsonReadingError: Pair with name \"SubscriptionValid\" is missing in object"},
        {R"({"SubscriptionValid":"true"})", nullptr, "EJsonReadingError: Bool expected but string read"},
        {R"({"SubscriptionValid":null})", nullptr, "EJsonReadingError: Bool expected but null read"},
        {R"({"SubscriptionValid":1})", nullptr, "EJsonReadingError: Bool expected but number read"},
        // The keys are read in their order; the first problem is reported.
        {R"({"Version":"x","SubscriptionValid":null})", "Name",
            "EJsonReadingError: Pair with name \"Name\" is missing in object"},
        {R"({"Version":"x","ReleaseDate":1})", nullptr, "EConvertError: Text \"x\" can not convert to TVellVersion."},
        {R"({"ReleaseDate":1,"SubscriptionEndDate":1})", "LicenseNumber",
            "EJsonReadingError: Date string in format \"yyyy-mm-dd\" expected but number read"},
        {R"({"SubscriptionEndDate":1})", "LicenseNumber",
            "EJsonReadingError: Pair with name \"LicenseNumber\" is missing in object"},
        {R"({"SubscriptionValid":1})", "SubscriptionEndDate",
            "EJsonReadingError: Pair with name \"SubscriptionEndDate\" is missing in object"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf<EException>([&] { TQuonProduct::Create(ProductJson(c.changes, c.removed)); }),
            QString::fromUtf8(c.error))
            << c.changes;
}

TEST(TQuonProductTest, ReadingMovesEarlyReleaseDatesOfUepLicencesToThirdMay2025)
{
    // A date moves when the licence number starts with "UEP", the year is at most 2025 and the
    // month is at most April. So 2019-02-10 moves, but the later 2024-06-15 stays because of its
    // month, and 2026-01-10 stays because of its year. The prefix is tested after trimming, with
    // regard to letter case and only at the start. A missing date stays missing.
    const struct {
        const char* licenseNumber;
        const char* releaseDate;
        const char* expected;
    } cases[] = {
        {"UEP123", "2025-04-30", "2025-05-03"},
        {"UEP", "2025-01-01", "2025-05-03"},
        {"  UEP-9", "2025-04-01", "2025-05-03"},
        // Year and month are tested each by itself.
        {"UEP123", "2019-02-10", "2025-05-03"},
        {"UEP123", "2024-06-15", "2024-06-15"},
        {"UEP123", "2025-05-01", "2025-05-01"},
        {"UEP123", "2020-12-31", "2020-12-31"},
        {"UEP123", "2026-01-10", "2026-01-10"},
        {"uep123", "2025-04-30", "2025-04-30"},
        {"Uep123", "2025-04-30", "2025-04-30"},
        {"XUEP123", "2025-04-30", "2025-04-30"},
        {"UEP123", nullptr, "none"},
    };
    for (const auto& c : cases) {
        TJsonValue json = ProductJson();
        json["LicenseNumber"] = c.licenseNumber;
        // A null pointer in the table stands for a JSON null, so the last row has the pair but no
        // date in it.
        json["ReleaseDate"] = c.releaseDate ? TJsonValue(c.releaseDate) : TJsonValue();
        EXPECT_EQ(ReleaseDateText(TQuonProduct::Create(json)), QString::fromUtf8(c.expected))
            << c.licenseNumber << " " << (c.releaseDate ? c.releaseDate : "null");
    }
    // Given values are taken as they are.
    EXPECT_EQ(ReleaseDateText(Product(
                  QStringLiteral("A"), TVellVersion::Create(1, 0, 0, 0), QDate(2025, 4, 30), QStringLiteral("UEP123"))),
        QStringLiteral("2025-04-30"));
}

TEST(TQuonProductTest, FolderName)
{
    // Exactly as long as the name part may be, so the rows at the end of the table can go just
    // beyond the limit.
    const QString x255(255, u'x');
    const struct {
        QString name;
        Ref<YVellVersion> version;
        QString folderName;
    } cases[] = {
        {QStringLiteral("Kavrel L/D + Doplnky"), TVellVersion::Create(5, 2, 34, 0),
            QStringLiteral("Kavrel-LD 5.02.034")},
        {QStringLiteral("A:B?"), TVellVersion::Create(1, 0, 0, 0), QStringLiteral("A-B- 1.00.000")},
        {QStringLiteral("Program..."), TVellVersion::Create(1, 2, 3, 4), QStringLiteral("Program 1.02.003")},
        {QStringLiteral("+Doplnky"), TVellVersion::Create(5, 2, 34, 0), QStringLiteral(" 5.02.034")},
        {QStringLiteral("kavrel - l/d Server+"), TVellVersion::Create(12, 10, 0, 0),
            QStringLiteral("Kavrel-LD Server 12.10.000")},
        {QStringLiteral("Nový KAVREL-L/D"), TVellVersion::Create(1, 0, 0, 0),
            QStringLiteral("Nový Kavrel-LD 1.00.000")},
        {QStringLiteral("\t Beta . . \r\n+ X"), TVellVersion::Create(3, 0, 1, 0), QStringLiteral("Beta 3.00.001")},
        {QStringLiteral("a\tb|c\"d*e<f>g\\h/i\x01j"), TVellVersion::Create(1, 0, 0, 0),
            QStringLiteral("a-b-c-d-e-f-g-h-i-j 1.00.000")},
        {QStringLiteral("Name?."), TVellVersion::Create(1, 0, 0, 0), QStringLiteral("Name- 1.00.000")},
        {QStringLiteral("..."), TVellVersion::Create(1, 0, 0, 0), QStringLiteral(" 1.00.000")},
        // Only the name part is cut to 255 characters.
        {x255, TVellVersion::Create(1, 0, 0, 0), x255 + QStringLiteral(" 1.00.000")},
        {x255 + QStringLiteral("yz"), TVellVersion::Create(1, 0, 0, 0), x255 + QStringLiteral(" 1.00.000")},
        {x255 + QStringLiteral(". . ."), TVellVersion::Create(1, 0, 0, 0), x255 + QStringLiteral(" 1.00.000")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Product(c.name, c.version)->FolderName(), c.folderName) << c.name.toStdString();
}

TEST_F(TQuonProductPageTest, InstallationDescriptionHtml)
{
    // Name, licence number, owner and file name all contain characters with a meaning in HTML, so
    // a value put in without escaping would change the page. The fourth part of the version, 7,
    // must not appear in it.
    const Ref<YQuonProduct> product = Product(QStringLiteral("Kavrel <L/D> & \"Doplnky\""),
        TVellVersion::Create(5, 2, 34, 7), QDate(2024, 6, 5), QStringLiteral("UEP-1 <b>"));
    // The owner's text has two lines. Its line break has to become a br tag, and this must happen
    // after the escaping, or the tag itself would be shown as text.
    const QByteArray page = product
                                ->InstallationDescriptionHtml(QStringLiteral("Firma \"A&B\" <s.r.o.>\r\nBratislava"),
                                    QStringLiteral("setup<1>&.exe"))
                                ->Bytes();
    // The whole page is compared, including its CRLF line ends and indentation, so any change to
    // the template has to be repeated here.
    const QString expected = QStringLiteral(
        "<html>\r\n"
        "<head>\r\n"
        "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
        "    <meta http-equiv=\"Content-Language\" content=\"sk\" />\r\n"
        "    <style type=\"text/css\">\r\n"
        "    <!--\r\n"
        "        BODY {font-family: Segoe UI, Tahoma, Arial, Sans-Serif; line-height: 140%; font-size: 75%; "
        "margin-top: 25px; margin-left: 30px;}\r\n"
        "        P {margin-bottom: 10px; margin-top: 5px;}\r\n"
        "        H4 {font-size: 120%; font-weight: bold; margin-bottom: 10px}\r\n"
        "        .navigate {font-weight: bold;}\r\n"
        "    -->\r\n"
        "    </style>\r\n"
        "    <title>Popis inštalácie</title>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "    <h4>Kavrel &lt;L/D&gt; &amp; &quot;Doplnky&quot;</h4>\r\n"
        "    <p>\r\n"
        "        Verzia: <b>5.02.034</b>&nbsp;(zo dňa 5.6.2024)\r\n"
        "    </p>\r\n"
        "    <p>\r\n"
        "        Vlastník licencie: <b>Firma &quot;A&amp;B&quot; &lt;s.r.o.&gt;<br>Bratislava</b><br/>\r\n"
        "        Licenčné číslo: <b>UEP-1 &lt;b&gt;</b>\r\n"
        "    </p>\r\n"
        "    <p>\r\n"
        "        Inštaláciu spustíte otvorením súboru <b>setup&lt;1&gt;&amp;.exe</b>\r\n"
        "    </p>\r\n"
        "</body>\r\n"
        "</html>\r\n");
    // Comparing bytes also checks the encoding: the page must be the UTF-8 that its meta tag
    // declares, with nothing in front of the first tag.
    EXPECT_EQ(page, expected.toUtf8());
}

TEST_F(TQuonProductPageTest, InstallationDescriptionHtmlWithoutReleaseDate)
{
    // The name and the owner look like field names in brackets. Were the result searched for
    // fields again, the owner "[LicenseNumber]" would turn into "L-1".
    const QString page = QString::fromUtf8(
        Product(QStringLiteral("[Name] [[x]]"), TVellVersion::Create(1, 0, 0, 0))
            ->InstallationDescriptionHtml(QStringLiteral("[LicenseNumber]"), QStringLiteral("setup.exe"))
            ->Bytes());
    // Values are not filled in again.
    EXPECT_TRUE(page.contains(QStringLiteral("    <h4>[Name] [[x]]</h4>\r\n"))) << page.toStdString();
    // Without a release date the whole bracket with the date is gone, and only the non-breaking
    // space after the version remains.
    EXPECT_TRUE(page.contains(QStringLiteral("        Verzia: <b>1.00.000</b>&nbsp;\r\n    </p>\r\n")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<b>[LicenseNumber]</b><br/>"))) << page.toStdString();
}

TEST_F(TQuonProductPageTest, Info)
{
    // Dates follow the short date format of the fixture here as well, and texts are quoted while
    // the version and dates are not.
    EXPECT_EQ(Product(QStringLiteral("Alpha"), TVellVersion::Create(1, 2, 3, 0), QDate(2024, 6, 5))->Info(),
        QStringLiteral("<TQuonProduct: Name=\"Alpha\", LicenseNumber=\"L-1\", Version=1.02.003, ReleaseDate=5.6.2024, "
                       "SubscriptionEndDate=31.12.2025, SubscriptionValid=true>"));
    EXPECT_EQ(TQuonProduct::Create(QStringLiteral("B"), TVellVersion::Create(2, 0, 0, 0), nullptr,
                  QStringLiteral("L-2"), QDate(2024, 1, 2), false)
                  ->Info(),
        QStringLiteral("<TQuonProduct: Name=\"B\", LicenseNumber=\"L-2\", Version=2.00, ReleaseDate=nil, "
                       "SubscriptionEndDate=2.1.2024, SubscriptionValid=false>"));
}

TEST(TQuonProductTest, Assertions)
{
    // An array as the root and a missing version are mistakes of the calling code, so they fail an
    // assertion and do not raise one of the reading errors above.
    EXPECT_TRUE(FailsAssertion([] { TQuonProduct::Create(Json("[]")); }));
    EXPECT_TRUE(FailsAssertion([] { Product(QStringLiteral("A"), nullptr); }));
}
