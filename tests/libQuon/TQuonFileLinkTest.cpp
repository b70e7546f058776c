/*
 * Checks how a single file link is read from a JSON object with a required Url and an optional
 * Size. The file name is derived from the URL, and a URL that yields no name usable on Windows is
 * refused while the link is being created. The tests therefore either get a link and query it, or
 * get no link and compare the error text that ErrorOf returns. Tables list the accepted names, the
 * refused URLs and the possible sizes.
 */
#include "TQuonFileLink.h"
#include "QuonTestSupport.h"
#include "TestSupport.h"

namespace {

// Puts the URL into the object as a string value and not as JSON text, so the quotes, backslashes
// and tabs in the tables below need no JSON escaping. Size is left out, which is allowed.
TJsonValue LinkJson(const QString& anUrl)
{
    TJsonValue link = TJsonValue::object();
    JsonAddString(link, QStringLiteral("Url"), anUrl);
    return link;
}

} // namespace

TEST(TQuonFileLinkTest, FileNameIsTheLastPathSegmentAsWritten)
{
    // The name ends at the first "?" or "#", whichever comes earlier, and only then is the last
    // slash looked for: "setup.exe?x=1/y.zip" gives "setup.exe", not "y.zip". Spaces around the
    // name are dropped, those inside it stay, and so does the letter case. A text without any
    // slash is a name as a whole.
    const struct {
        const char* url;
        const char* fileName;
    } cases[] = {
        {"https://example.test/path/setup.exe", "setup.exe"},
        {"https://example.test/path/setup.exe?x=1", "setup.exe"},
        {"https://example.test/path/setup.exe?x=1/y.zip", "setup.exe"},
        {"https://example.test/path/setup.exe#part/2", "setup.exe"},
        {"https://example.test/path/setup.exe?x=1#y", "setup.exe"},
        {"https://example.test/path/setup.exe#y?x=1", "setup.exe"},
        {"https://user:pw@example.test:8443/Setup.EXE", "Setup.EXE"},
        {"https://example.test/sk/files/3/Dáta 2.cab", "Dáta 2.cab"},
        {"https://example.test/dir/ setup.exe ?x=1", "setup.exe"},
        // Percent-encoding stays as it is.
        {"https://example.test/a%20b%2Fc.exe", "a%20b%2Fc.exe"},
        {"https://example.test/x/%2e%2e", "%2e%2e"},
        {"https://example.test/x/...exe", "...exe"},
        // Only the device names themselves are Windows' own.
        {"https://example.test/x/console.exe", "console.exe"},
        {"https://example.test/x/COM10.cab", "COM10.cab"},
        {"https://example.test/x/aux-data.cab", "aux-data.cab"},
        {"https://example.test/x/NULL", "NULL"},
        {"setup.exe", "setup.exe"},
    };
    for (const auto& c : cases) {
        const QString url = QString::fromUtf8(c.url);
        // Stays null when Create throws, so the check below can tell failure from success and
        // print the error.
        Ref<YQuonFileLink> link;
        const QString error = ErrorOf<EException>([&] { link = TQuonFileLink::Create(LinkJson(url)); });
        ASSERT_TRUE(link) << c.url << ": " << error.toStdString();
        EXPECT_EQ(link->FileName(), QString::fromUtf8(c.fileName)) << c.url;
        // The URL keeps its query, its fragment and the spaces in its path, although the file name
        // was cut out of it.
        EXPECT_EQ(link->Url(), url);
    }
}

TEST(TQuonFileLinkTest, UrlWithoutValidFileNameIsRefused)
{
    // The first rows leave an empty last segment or have no path at all. Next come the names "."
    // and "..", also with spaces around them, and then characters that Windows forbids in file
    // names. A device name is refused in any letter case and with any extension, even with a space
    // before the dot or with a superscript one as its digit. The last row shows that the query is
    // cut off before the closing dot is looked for.
    const char* const urls[] = {
        "https://example.test/path/",
        "https://example.test/path/?file=setup.exe",
        "https://example.test/path/#setup.exe",
        "https://example.test",
        "https://example.test?x=1",
        "https://example.test/path/%20/ ",
        "https://example.test/dir/.",
        "https://example.test/dir/..",
        "https://example.test/dir/..?x=1",
        "https://example.test/dir/ .. ",
        "https://example.test/dir/a:b.exe",
        "https://example.test/dir/a|b.exe",
        "https://example.test/dir/a*.exe",
        "https://example.test/dir/a\"b.exe",
        "https://example.test/dir/<a>.exe",
        "https://example.test/dir/..\\..\\evil.exe",
        "https://example.test/dir/a\tb.exe",
        // Names that Windows keeps for its devices, or whose last dot it drops.
        "https://example.test/dir/CON",
        "https://example.test/dir/nul",
        "https://example.test/dir/aux.txt",
        "https://example.test/dir/Com1.cab",
        "https://example.test/dir/lpt9",
        "https://example.test/dir/LPT\u00B9.exe",
        "https://example.test/dir/prn .exe",
        "https://example.test/dir/setup.exe.",
        "https://example.test/dir/setup.exe.?x=1",
    };
    // The message quotes the URL without surrounding spaces, hence the trimming of the expected
    // text. The URL goes in through a single arg call, so a "%20" inside it is not taken for
    // another place to fill.
    for (const char* url : urls)
        EXPECT_EQ(ErrorOf<EException>([&] { TQuonFileLink::Create(LinkJson(QString::fromUtf8(url))); }),
            QStringLiteral("EQuonInvalidBrumoResponse: File URL \"%1\" does not contain valid file name")
                .arg(QString::fromUtf8(url).trimmed()))
            << url;
}

TEST(TQuonFileLinkTest, Reading)
{
    // The second column holds the size when the link is created and the error text when it is not.
    // Sizes cover the whole non-negative qint64 range: 9223372036854775807 is still read, one more
    // cannot be converted. A size of -1 does convert, but is then refused with an error of another
    // class. A missing and a null Size both mean that the size is unknown, which differs from 0.
    const struct {
        const char* json;
        const char* sizeOrError;
    } cases[] = {
        {R"({"Url":"https://example.test/a.exe"})", "nil"},
        {R"({"Url":"https://example.test/a.exe","Size":null})", "nil"},
        {R"({"Size":10,"Url":" https://example.test/a.exe "})", "10"},
        {R"({"Url":"https://example.test/a.exe","Size":0})", "0"},
        {R"({"Url":"https://example.test/a.exe","Size":2147483647})", "2147483647"},
        {R"({"Size":10})", "EJsonReadingError: Pair with name \"Url\" is missing in object"},
        {R"({"Url":"   "})", "EJsonReadingError: String cannot be empty"},
        {R"({"Url":["https://example.test/a.exe"]})", "EJsonReadingError: String expected but array read"},
        {R"({"Url":"https://example.test/a.exe","Size":"10"})", "EJsonReadingError: Int expected but string read"},
        {R"({"Url":"https://example.test/a.exe","Size":2147483648})", "2147483648"},
        {R"({"Url":"https://example.test/a.exe","Size":5000000000})", "5000000000"},
        {R"({"Url":"https://example.test/a.exe","Size":9223372036854775807})", "9223372036854775807"},
        {R"({"Url":"https://example.test/a.exe","Size":9223372036854775808})",
            "EJsonReadingError: Cannot convert number 9223372036854775808 to integer"},
        {R"({"Url":"https://example.test/a.exe","Size":-1})",
            "EQuonInvalidBrumoResponse: File \"https://example.test/a.exe\" has a negative size -1"},
        {R"({"Url":"https://example.test/a.exe","Size":1.5})",
            "EJsonReadingError: Cannot convert number 1.5 to integer"},
        // The file name is checked before the size is read.
        {R"({"Url":"https://example.test/","Size":"x"})",
            "EQuonInvalidBrumoResponse: File URL \"https://example.test/\" does not contain valid file name"},
    };
    for (const auto& c : cases) {
        Ref<YQuonFileLink> link;
        const QString error = ErrorOf<EException>([&] { link = TQuonFileLink::Create(Json(c.json)); });
        const QString size = link
            ? link->Size().ToString([](qint64 aSize) { return QString::number(aSize); }, QStringLiteral("nil"))
            : error;
        EXPECT_EQ(size, QString::fromUtf8(c.sizeOrError)) << c.json;
        if (link) {
            // One row has spaces around its URL, so this also shows that the URL is stored
            // trimmed.
            EXPECT_EQ(link->Url(), QStringLiteral("https://example.test/a.exe"));
        }
    }
}

TEST(TQuonFileLinkTest, InfoAndCopy)
{
    const Ref<YQuonFileLink> link
        = TQuonFileLink::Create(Json(R"({"Url":"https://example.test/a.exe?v=2","Size":10})"));
    // The query appears in Url but not in FileName, and an unknown size is written as nil.
    EXPECT_EQ(link->Info(),
        QStringLiteral("<TQuonFileLink: FileName=\"a.exe\", Size=10, Url=\"https://example.test/a.exe?v=2\">"));
    EXPECT_EQ(TQuonFileLink::Create(Json(R"({"Url":"https://example.test/b.exe"})"))->Info(),
        QStringLiteral("<TQuonFileLink: FileName=\"b.exe\", Size=nil, Url=\"https://example.test/b.exe\">"));
    // Copy hands back the very same object, unlike the copy of a link list, which is a new list.
    EXPECT_TRUE(link->Copy()->IsIdentical(link.Get()));
}

TEST(TQuonFileLinkTest, ReadsOnlyAnObject)
{
    // A bare string breaks a precondition of Create and fails an assertion. The same kind of
    // mistake inside a list is reported as EJsonReadingError.
    EXPECT_TRUE(FailsAssertion([] { TQuonFileLink::Create(Json(R"("https://example.test/a.exe")")); }));
}
