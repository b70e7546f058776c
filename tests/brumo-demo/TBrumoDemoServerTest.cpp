/*
 * Tests the download service over HTTPS against a small catalogue of its own. The usual path is
 * StartSession, then GetProducts or PrepareProductDownload at the session's URL, then GET requests
 * for the links below files/0, which exist only after a preparation. Bodies of file answers are
 * compared with content that the test generates itself from name, size and revision. Service
 * errors come as HTTP 200 with an "Error" object and are read through Call, while tests of other
 * statuses use Post and Get. The tests of server options or of a closed service build their own
 * server instead of using the fixture.
 */
#include "RunningBrumoDemo.h"
#include "TBrumoFileContent.h"

#include <QByteArray>

#include <gtest/gtest.h>
#include <regex>

namespace {

// The tests repeat these sizes and texts as expected values, so change both together. The data
// holds the edge cases: an empty file, one of 5000000000 bytes (above 2^32 = 4294967296), a
// product without a release date that is marked as unavailable, an empty IC, and a start file
// written in other letter case than the file it names.
constexpr const char* TestCatalogJson = R"json({
  "Users": [
    {
      "UserId": "anna", "Password": "heslo-1",
      "Company": {"Name": "Firma A", "IC": "111"},
      "Products": [
        {
          "Name": "Produkt 1", "Version": "1.2.3", "ReleaseDate": "2024-05-06", "LicenseNumber": "L-1",
          "SubscriptionEndDate": "2030-01-31", "SubscriptionValid": true,
          "Files": [{"Name": "setup.exe", "Size": 200003}, {"Name": "data.bin", "Size": 5},
                    {"Name": "empty.dat", "Size": 0}, {"Name": "media.iso", "Size": 5000000000}],
          "InstallationStartFileName": "setup.exe",
          "InstallTxi": "[Install]\r\nKey=Hodnota áé\r\n"
        },
        {
          "Name": "Produkt 2", "Version": "2.0", "LicenseNumber": "L-2",
          "SubscriptionEndDate": "2020-01-31", "SubscriptionValid": false,
          "Files": [{"Name": "setup.exe", "Size": 10}],
          "InstallationStartFileName": "setup.exe",
          "DownloadUnavailableMessage": "Produkt 2 nie je možné stiahnuť."
        }
      ]
    },
    {
      "UserId": "bob", "Password": "heslo-2",
      "Company": {"Name": "Firma B", "IC": ""},
      "Products": [
        {
          "Name": "Produkt 9", "Version": "9", "ReleaseDate": null, "LicenseNumber": "L-9",
          "SubscriptionEndDate": "2030-01-31", "SubscriptionValid": true,
          "Files": [{"Name": "Setup9.exe", "Size": 7}],
          "InstallationStartFileName": "SETUP9.EXE"
        }
      ]
    }
  ]
})json";

// aLength bytes of a file's generated content from aFrom on.
std::string Generated(const TBrumoFileContent& aContent, std::uint64_t aFrom, std::uint64_t aLength)
{
    std::string bytes(aLength, '\0');
    // Read returns how many bytes it delivered, so a request that reaches past the end gives a
    // shorter string instead of zeros.
    bytes.resize(aContent.Read(aFrom, bytes.data(), bytes.size()));
    return bytes;
}

std::string OtherInstancePath(const std::string& aPath)
{
    // Expects a path, not a URL. /sk/installgate/x becomes /installgate/x, since cutting three
    // characters keeps the second slash, and /installgate/x becomes /sk/installgate/x.
    return aPath.rfind("/sk/", 0) == 0 ? aPath.substr(3) : "/sk" + aPath;
}

std::vector<std::string> KeysOf(const Json& anObject)
{
    // ordered_json keeps the members in the order of the reply, so comparing this list checks
    // their order and that there are no others. A null value gives an empty list.
    std::vector<std::string> keys;
    for (const auto& member : anObject.items())
        keys.push_back(member.key());
    return keys;
}

// The reply of a service error as clients recognise it: a root object with only "Error", which
// holds the identifier and a non-empty message.
void ExpectServiceError(const Json& aReply, const std::string& anIdentifier)
{
    EXPECT_EQ(KeysOf(aReply), std::vector<std::string>({"Error"})) << aReply.dump();
    const Json error = aReply.value("Error", Json());
    // The lines below index a const object, which needs the keys to exist. The assertion leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(KeysOf(error), std::vector<std::string>({"Identifier", "Message"})) << aReply.dump();
    EXPECT_EQ(error["Identifier"], anIdentifier);
    ASSERT_TRUE(error["Message"].is_string());
    EXPECT_FALSE(error["Message"].get<std::string>().empty());
}

// Each test gets its own server, so sessions, links and a replaced catalogue do not reach the next
// one.
class TBrumoDemoServerTest : public ::testing::Test
{
protected:
    RunningBrumoDemo fDemo{TBrumoCatalog::FromJson(Json::parse(TestCatalogJson))};
    // Must stay below fDemo, whose client it refers to: members are initialised in this order.
    BrumoDemoClient& fClient = fDemo.Client();
};

} // namespace

TEST_F(TBrumoDemoServerTest, StartsSessionsAtBothInstancesEachBoundToItsInstance)
{
    for (const TBrumoInstance instance : {biCZ, biSK}) {
        SCOPED_TRACE(std::string(InstanceName(instance)));
        const std::string first = fClient.StartSession(instance);
        const std::string second = fClient.StartSession(instance);
        // The origin has no character with a special meaning in a regular expression, so it needs
        // no escaping. The whole URL must match, with /sk for one instance only.
        const std::regex expected(
            fClient.Origin() + (instance == biSK ? "/sk" : "") + "/installgate/session/[0-9a-f]{32}");
        EXPECT_TRUE(std::regex_match(first, expected)) << first;
        EXPECT_NE(first, second);

        const Json reply = fClient.Call(first + "/GetProducts", GetProductsBody("anna", "heslo-1"));
        EXPECT_EQ(reply.value("Company", Json()), Json({{"Name", "Firma A"}, {"IC", "111"}}));
        // The session is valid and so are the credentials; the instance in the path is the only
        // thing wrong. Post is used because Call would report the 404 as a failure.
        const auto elsewhere = fClient.Post(
            OtherInstancePath(fClient.PathOf(first)) + "/GetProducts", GetProductsBody("anna", "heslo-1").dump());
        ASSERT_TRUE(elsewhere);
        EXPECT_EQ(elsewhere->status, 404);
    }
}

TEST_F(TBrumoDemoServerTest, AnswersRequestsItCannotReadWithBadRequest)
{
    enum TCall { cStartSession, cGetProducts, cPrepare };
    // Correct for the SK instance, but the cases below send it to the path of the CZ one.
    Json wrongSource = StartSessionBody(biSK);
    Json wrongLanguage = StartSessionBody(biCZ);
    wrongLanguage["Client"]["Language"] = "EN";
    Json numericPassword = GetProductsBody("anna", "heslo-1");
    numericPassword["Authorization"]["Password"] = 5;
    // Several bodies are complete requests for another call: a StartSession body lacks the
    // authorization, and a GetProducts body lacks the licence number.
    const struct {
        const char* Name;
        TCall Call;
        std::string Body;
    } cases[] = {
        {"text that is not JSON", cStartSession, "hello"},
        {"a JSON array", cStartSession, "[1, 2]"},
        {"no client", cStartSession, R"({"SourceBrumo": "CZ"})"},
        {"a language of no instance", cStartSession, wrongLanguage.dump()},
        {"the other instance's name", cStartSession, wrongSource.dump()},
        {"truncated JSON", cGetProducts, "{\"Client\": "},
        {"no authorization", cGetProducts, StartSessionBody(biCZ).dump()},
        {"a password that is a number", cGetProducts, numericPassword.dump()},
        {"no licence number", cPrepare, GetProductsBody("anna", "heslo-1").dump()},
    };
    // The session is real, so that the calls below it fail for their body with 400 and not for the
    // session with 404.
    const std::string session = fClient.PathOf(fClient.StartSession(biCZ));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        const std::string path = test.Call == cStartSession ? "/installgate/iginfo/StartSession"
            : test.Call == cGetProducts                     ? session + "/GetProducts"
                                                            : session + "/PrepareProductDownload";
        const auto reply = fClient.Post(path, test.Body);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400);
        EXPECT_FALSE(reply->body.empty());
    }
}

TEST_F(TBrumoDemoServerTest, DeniesAccessForCredentialsOfNoUser)
{
    // heslo-2 is bob's password, so a check that did not tie the password to the user would let
    // the first case in. The longer and the shorter password catch a comparison of beginnings
    // only.
    const struct {
        const char* Name;
        const char* Call;
        const char* UserId;
        const char* Password;
    } cases[] = {
        {"wrong password", "/GetProducts", "anna", "heslo-2"},
        {"password with a character more", "/GetProducts", "anna", "heslo-1x"},
        {"start of the password", "/GetProducts", "anna", "heslo-"},
        {"empty password", "/GetProducts", "anna", ""},
        {"user id in other letter case", "/GetProducts", "Anna", "heslo-1"},
        {"unknown user", "/GetProducts", "cyril", "heslo-1"},
        {"wrong password when preparing", "/PrepareProductDownload", "anna", "heslo-2"},
    };
    const std::string session = fClient.StartSession(biSK);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // One body serves both calls; the licence number in it is more than GetProducts needs and
        // must not disturb it.
        ExpectServiceError(
            fClient.Call(session + test.Call, PrepareBody(test.UserId, test.Password, "L-1")), "AccessDenied");
    }
}

TEST_F(TBrumoDemoServerTest, ListsTheCompanyAndProductsOfTheUser)
{
    const std::string session = fClient.StartSession(biCZ);
    const Json anna = fClient.Call(session + "/GetProducts", GetProductsBody("anna", "heslo-1"));
    EXPECT_EQ(KeysOf(anna), std::vector<std::string>({"Company", "Products"}));
    // Asserted before the products are indexed, as indexing a const array past its end is
    // undefined.
    ASSERT_EQ(anna.value("Products", Json()).size(), 2u) << anna.dump();
    // The whole object is compared, so a further member, such as the product's files, would fail
    // here.
    EXPECT_EQ(anna["Products"][0],
        Json({{"Name", "Produkt 1"}, {"Version", "1.2.3"}, {"ReleaseDate", "2024-05-06"}, {"LicenseNumber", "L-1"},
            {"SubscriptionEndDate", "2030-01-31"}, {"SubscriptionValid", true}}));
    // The catalogue leaves this date out; the reply must still have the member, as null.
    EXPECT_EQ(anna["Products"][1]["ReleaseDate"], nullptr);

    const Json bob = fClient.Call(session + "/GetProducts", GetProductsBody("bob", "heslo-2"));
    EXPECT_EQ(bob.value("Company", Json()), Json({{"Name", "Firma B"}, {"IC", ""}}));
    ASSERT_EQ(bob.value("Products", Json()).size(), 1u) << bob.dump();
    EXPECT_EQ(bob["Products"][0]["LicenseNumber"], "L-9");
}

TEST_F(TBrumoDemoServerTest, PreparesLinksNamedAfterTheFilesWithSizesStartFileAndInstallerConfiguration)
{
    const std::string session = fClient.StartSession(biSK);
    const Json reply = fClient.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-1"));
    EXPECT_EQ(
        KeysOf(reply), std::vector<std::string>({"DownloadFiles", "InstallationStartFileName", "InstallTxiContent"}));
    const Json links = reply.value("DownloadFiles", Json());
    ASSERT_EQ(links.size(), 4u) << reply.dump();
    // In the catalogue's order, which the links must keep, since they are compared by index.
    const std::pair<std::string, std::int64_t> files[]
        = {{"setup.exe", 200003}, {"data.bin", 5}, {"empty.dat", 0}, {"media.iso", 5000000000}};
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(KeysOf(links[i]), std::vector<std::string>({"Url", "Size"}));
        const std::string url = links[i].value("Url", std::string());
        // The links lie below the session's own URL, so they belong to the same instance as the
        // session.
        EXPECT_EQ(url.rfind(session + "/", 0), 0u) << url;
        // The part after the last slash is the plain file name.
        EXPECT_EQ(url.substr(url.rfind('/') + 1), files[i].first);
        EXPECT_EQ(links[i]["Size"], files[i].second);
    }
    EXPECT_EQ(reply["InstallationStartFileName"], "setup.exe");
    // With this option a wrong character gives an empty array; by default it would be skipped and
    // go unnoticed.
    const QByteArray txi
        = QByteArray::fromBase64(QByteArray::fromStdString(reply.value("InstallTxiContent", std::string())),
            QByteArray::AbortOnBase64DecodingErrors);
    // The line ends and the UTF-8 letters must come through the encoding unchanged.
    EXPECT_EQ(txi, QByteArray("[Install]\r\nKey=Hodnota áé\r\n"));

    const Json withoutTxi = fClient.Call(session + "/PrepareProductDownload", PrepareBody("bob", "heslo-2", "L-9"));
    // The name comes back as the catalogue writes it, although the file itself is listed as
    // Setup9.exe.
    EXPECT_EQ(withoutTxi["InstallationStartFileName"], "SETUP9.EXE");
    // Without an installer configuration the value is null, not an empty text.
    EXPECT_EQ(withoutTxi["InstallTxiContent"], nullptr);
}

TEST_F(TBrumoDemoServerTest, ServesEachLinkWithItsLengthAndGeneratedContent)
{
    const std::string session = fClient.StartSession(biCZ);
    fClient.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-1"));
    // Both ends of a range count: 65533-131079 is 131079 - 65533 + 1 = 65547 bytes and runs across
    // the 64 KiB marks at 65536 and 131072. The open range of media.iso leaves 5000000000 -
    // 4999999000 = 1000 bytes.
    const struct {
        const char* Name;
        std::uint64_t Size;
        std::string Range; // empty: the whole file
        std::uint64_t From;
        std::uint64_t Length;
    } cases[] = {
        {"setup.exe", 200003, "", 0, 200003},
        {"data.bin", 5, "", 0, 5},
        {"empty.dat", 0, "", 0, 0},
        {"setup.exe", 200003, "bytes=65533-131079", 65533, 65547},
        // Far beyond 4 GiB, without a byte of it on any disk.
        {"media.iso", 5000000000, "bytes=4999999000-", 4999999000, 1000},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Name) + " " + test.Range);
        httplib::Headers headers;
        if (!test.Range.empty())
            headers.emplace("Range", test.Range);
        const auto reply = fClient.Get(fClient.PathOf(session) + "/files/0/" + test.Name, headers);
        ASSERT_TRUE(reply);
        // A request with a range gets 206 even though the path is the same as for the whole file.
        EXPECT_EQ(reply->status, test.Range.empty() ? 200 : 206);
        EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(test.Length));
        EXPECT_TRUE(reply->body == Generated(TBrumoFileContent(test.Name, test.Size), test.From, test.Length))
            << "the content differs from the generated one";
    }
}

TEST_F(TBrumoDemoServerTest, AnswersUnknownSessionsAndLinksWithNotFound)
{
    const std::string session = fClient.PathOf(fClient.StartSession(biCZ));
    // A second valid session, in which nothing has been prepared.
    const std::string other = fClient.PathOf(fClient.StartSession(biCZ));
    fClient.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-1"));
    // Has the form of a real session path, 32 hexadecimal digits, so it fails because no such
    // session is known and not because of its shape.
    const std::string unknown = "/installgate/session/0123456789abcdef0123456789abcdef";
    // Each path differs in one part from session + "/files/0/setup.exe", which would be answered.
    // The last case shows that links compare file names exactly, while the catalogue accepts a
    // start file name in other letter case.
    const struct {
        const char* Name;
        std::string Path;
    } cases[] = {
        {"a file of an unknown session", unknown + "/files/0/setup.exe"},
        {"a file of another session", other + "/files/0/setup.exe"},
        {"a file at the other instance", OtherInstancePath(session) + "/files/0/setup.exe"},
        {"a product not prepared", session + "/files/1/setup.exe"},
        {"a file the product does not have", session + "/files/0/other.exe"},
        {"a file name in other letter case", session + "/files/0/SETUP.EXE"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // A Range changes nothing of the error answer.
        for (const httplib::Headers& headers : {httplib::Headers(), httplib::Headers{{"Range", "bytes=2-"}}}) {
            const auto reply = fClient.Get(test.Path, headers);
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->status, 404);
            EXPECT_EQ(reply->body, "Unknown file link");
            // With a Content-Range, a client that resumes a download could take the error text for
            // a piece of the file.
            EXPECT_FALSE(reply->has_header("Content-Range"));
        }
    }
    for (const char* call : {"/GetProducts", "/PrepareProductDownload"}) {
        SCOPED_TRACE(call);
        // The body is a good one for both calls, so the unknown session alone is the reason for
        // the 404.
        const auto reply = fClient.Post(unknown + call, PrepareBody("anna", "heslo-1", "L-1").dump());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 404);
    }
}

TEST_F(TBrumoDemoServerTest, RefusesDownloadsOfProductsMarkedOrNotOwned)
{
    const std::string session = fClient.StartSession(biSK);
    // L-2 is anna's own product, but the catalogue gives it a message that blocks the download.
    const Json marked = fClient.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-2"));
    ExpectServiceError(marked, "DownloadUnavailable");
    EXPECT_EQ(marked["Error"]["Message"], "Produkt 2 nie je možné stiahnuť.");
    // Bob's licence with Anna's credentials.
    ExpectServiceError(fClient.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-9")),
        "DownloadUnavailable");
    // Neither refusal may leave a link behind. The file of L-2 is also called setup.exe, so it
    // would be found here if one did.
    const auto link = fClient.Get(fClient.PathOf(session) + "/files/0/setup.exe");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->status, 404);
}

TEST(TBrumoDemoServerUnavailableTest, ReportsTheCataloguesMessageAtStartOfSession)
{
    Json catalog = Json::parse(TestCatalogJson);
    // The markup and the letters outside ASCII must reach the client unchanged.
    catalog["ServiceUnavailableMessage"] = "Server Brumo je <b>do 10:00</b> mimo prevádzky.";
    RunningBrumoDemo demo(TBrumoCatalog::FromJson(catalog));
    for (const char* path : {"/installgate/iginfo/StartSession", "/sk/installgate/iginfo/StartSession"}) {
        SCOPED_TRACE(path);
        // The second character is s only in the path of the SK instance. The body has to name the
        // same instance, or the reply would be 400 instead of the service error.
        const Json reply = demo.Client().Call(path, StartSessionBody(path[1] == 's' ? biSK : biCZ));
        ExpectServiceError(reply, "ServiceUnavailable");
        EXPECT_EQ(reply["Error"]["Message"], "Server Brumo je <b>do 10:00</b> mimo prevádzky.");
    }
}

TEST_F(TBrumoDemoServerTest, AnswersARangeWithItsPartUnlessItIsPastTheEndOrIfRangeNamesOtherContent)
{
    const std::string session = fClient.PathOf(fClient.StartSession(biCZ));
    fClient.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-1"));
    const std::string current = TBrumoFileContent("setup.exe", 200003).ETag();
    // The same name and size with revision 1: other content than the catalogue's revision 0, and
    // so another tag.
    const std::string earlier = TBrumoFileContent("setup.exe", 200003, 1).ETag();
    // Expected values follow from the size 200003, whose last byte is 200002. "bytes=199990-"
    // gives 200002 - 199990 + 1 = 13 bytes, and "bytes=-7" starts at 200003 - 7 = 199996. Several
    // ranges in one request are answered with the whole file. If-Range is judged before the range:
    // with an earlier tag even a start at 300000 gives 200 and the whole file, not 416. A weak tag
    // never matches, since If-Range needs a strong one.
    const struct {
        const char* Name;
        const char* File;
        std::uint64_t Size;
        std::string Range;
        std::string IfRange; // empty: none
        int Status;
        std::string ContentRange; // empty: none
        std::uint64_t From;
        std::uint64_t Length;
    } cases[] = {
        {"no range", "setup.exe", 200003, "", "", 200, "", 0, 200003},
        {"from the start", "setup.exe", 200003, "bytes=0-", "", 206, "bytes 0-200002/200003", 0, 200003},
        {"one byte", "setup.exe", 200003, "bytes=7-7", "", 206, "bytes 7-7/200003", 7, 1},
        {"a middle part", "setup.exe", 200003, "bytes=65533-131079", "", 206, "bytes 65533-131079/200003", 65533,
            65547},
        {"an open end", "setup.exe", 200003, "bytes=199990-", "", 206, "bytes 199990-200002/200003", 199990, 13},
        {"a last byte past the end", "setup.exe", 200003, "bytes=200000-300000", "", 206, "bytes 200000-200002/200003",
            200000, 3},
        {"the last bytes", "setup.exe", 200003, "bytes=-7", "", 206, "bytes 199996-200002/200003", 199996, 7},
        {"the first byte at the end", "setup.exe", 200003, "bytes=200003-", "", 416, "bytes */200003", 0, 0},
        {"far past the end", "setup.exe", 200003, "bytes=9000000-9000010", "", 416, "bytes */200003", 0, 0},
        {"any byte of an empty file", "empty.dat", 0, "bytes=0-", "", 416, "bytes */0", 0, 0},
        {"several ranges", "setup.exe", 200003, "bytes=0-9,20-29", "", 200, "", 0, 200003},
        {"If-Range of the current content", "setup.exe", 200003, "bytes=100000-", current, 206,
            "bytes 100000-200002/200003", 100000, 100003},
        {"If-Range of earlier content", "setup.exe", 200003, "bytes=100000-", earlier, 200, "", 0, 200003},
        {"If-Range of the weak tag", "setup.exe", 200003, "bytes=100000-", "W/" + current, 200, "", 0, 200003},
        {"If-Range past the end of other content", "setup.exe", 200003, "bytes=300000-", earlier, 200, "", 0, 200003},
        {"beyond 4 GiB", "media.iso", 5000000000, "bytes=4999999000-", "", 206,
            "bytes 4999999000-4999999999/5000000000", 4999999000, 1000},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        httplib::Headers headers;
        // A header is sent only when the case has one; an empty Range would be another request
        // than none.
        if (!test.Range.empty())
            headers.emplace("Range", test.Range);
        if (!test.IfRange.empty())
            headers.emplace("If-Range", test.IfRange);
        const auto reply = fClient.Get(session + "/files/0/" + test.File, headers);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, test.Status);
        // An absent header reads as an empty string, which is what the cases without a
        // Content-Range expect.
        EXPECT_EQ(reply->get_header_value("Content-Range"), test.ContentRange);
        const TBrumoFileContent content(test.File, test.Size);
        // The tag of the current content comes with each of the three statuses, also with 416, so
        // a client can see that its copy is out of date.
        EXPECT_EQ(reply->get_header_value("ETag"), content.ETag());
        EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(test.Length));
        // For 416 the length is 0, so the body must be empty.
        EXPECT_TRUE(reply->body == Generated(content, test.From, test.Length))
            << "the content differs from the generated one";
        EXPECT_EQ(reply->get_header_value("Accept-Ranges"), test.Status == 416 ? "" : "bytes");
    }
}

TEST_F(TBrumoDemoServerTest, ServesAFileReplacedWithTheSameSizeAtALinkHandedOutBefore)
{
    const std::string session = fClient.PathOf(fClient.StartSession(biSK));
    fClient.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-1"));
    // Keeps the tag and the bytes of revision 0 for the comparison with the new content at the
    // end.
    const auto before = fClient.Get(session + "/files/0/setup.exe");
    ASSERT_TRUE(before);

    Json catalog = Json::parse(TestCatalogJson);
    Json& files = catalog["Users"][0]["Products"][0]["Files"];
    // The size stays 200003, so the link prepared above goes over to the new content.
    files[0]["Revision"] = 1;
    // Another size is another file, which does not take the link over.
    files[1] = {{"Name", "data.bin"}, {"Size", 6}, {"Revision", 1}};
    // Replaces the catalogue of the running server; the session and its links stay valid.
    fDemo.Server().ReplaceCatalog(TBrumoCatalog::FromJson(catalog));

    // setup.exe is expected in its new revision; data.bin still has the 5 bytes of revision 0, as
    // its replacement has 6.
    const struct {
        const char* File;
        std::uint64_t Size;
        std::uint64_t Revision;
    } cases[] = {{"setup.exe", 200003, 1}, {"data.bin", 5, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.File);
        const auto reply = fClient.Get(session + "/files/0/" + test.File);
        ASSERT_TRUE(reply);
        const TBrumoFileContent content(test.File, test.Size, test.Revision);
        EXPECT_EQ(reply->get_header_value("ETag"), content.ETag());
        EXPECT_TRUE(reply->body == Generated(content, 0, test.Size)) << "the content differs from the generated one";
    }
    // Resuming the earlier content gets the whole new one.
    const auto resumed = fClient.Get(
        session + "/files/0/setup.exe", {{"Range", "bytes=1000-"}, {"If-Range", before->get_header_value("ETag")}});
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->status, 200);
    EXPECT_NE(resumed->get_header_value("ETag"), before->get_header_value("ETag"));
    EXPECT_FALSE(resumed->body == before->body);
    // The length is the same as before, so a client can tell the change by the tag but not by the
    // size.
    EXPECT_EQ(resumed->body.size(), before->body.size());
}

TEST(TBrumoDemoServerOptionsTest, BreaksEachFileAnswerAfterTheBytesGivenWhileRangesContinueIt)
{
    TBrumoServeOptions options;
    // 200003 bytes need three answers at this limit: 70000, 70000 and the remaining 200003 -
    // 140000 = 60003.
    options.BreakAfter = 70000;
    RunningBrumoDemo demo(TBrumoCatalog::FromJson(Json::parse(TestCatalogJson)), options);
    BrumoDemoClient& client = demo.Client();
    const std::string session = client.PathOf(client.StartSession(biCZ));
    client.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-1"));

    const TBrumoFileContent content("setup.exe", 200003);
    std::string received;
    for (int answer = 1; answer <= 3; ++answer) {
        SCOPED_TRACE(answer);
        httplib::Headers headers;
        // The first request asks for the whole file; the next two continue with "bytes=70000-" and
        // "bytes=140000-", the number of bytes received so far.
        if (!received.empty())
            headers.emplace("Range", "bytes=" + std::to_string(received.size()) + "-");
        // Receive keeps the bytes that came before the break, which the result of a plain Get
        // would not give.
        const TBrumoReceived part = client.Receive(session + "/files/0/setup.exe", headers);
        EXPECT_EQ(part.Status, answer == 1 ? 200 : 206);
        EXPECT_EQ(part.Body.size(), answer < 3 ? 70000u : 60003u);
        // Only the last piece is below the limit and arrives complete.
        EXPECT_EQ(part.Complete, answer == 3);
        received += part.Body;
    }
    EXPECT_TRUE(received == Generated(content, 0, content.Size())) << "the pieces differ from the generated content";

    // An answer shorter than the limit is whole.
    const TBrumoReceived small = client.Receive(session + "/files/0/data.bin");
    EXPECT_TRUE(small.Complete);
    EXPECT_EQ(small.Body, Generated(TBrumoFileContent("data.bin", 5), 0, 5));
}

TEST(TBrumoDemoServerOptionsTest, AnswersEachLinkAsOftenAsAllowedThenGoneUntilPreparedAgain)
{
    TBrumoServeOptions options;
    options.LinkRequests = 2;
    RunningBrumoDemo demo(TBrumoCatalog::FromJson(Json::parse(TestCatalogJson)), options);
    BrumoDemoClient& client = demo.Client();
    const std::string session = client.StartSession(biCZ);
    // Prepares the product once more and returns the path of its first link, setup.exe. If the
    // reply has no links, at throws and the test fails.
    const auto prepare = [&] {
        const Json reply = client.Call(session + "/PrepareProductDownload", PrepareBody("anna", "heslo-1", "L-1"));
        return client.PathOf(reply.value("DownloadFiles", Json::array()).at(0).value("Url", std::string()));
    };
    // 0 stands for no answer at all, so it matches none of the expected statuses.
    const auto status = [&](const std::string& aPath, const httplib::Headers& aHeaders = {}) {
        const auto reply = client.Get(aPath, aHeaders);
        return reply ? reply->status : 0;
    };
    const std::string link = prepare();
    EXPECT_EQ(status(link), 200);
    // Every answer counts, a part and one past the end too.
    EXPECT_EQ(status(link, {{"Range", "bytes=999999999-"}}), 416);
    EXPECT_EQ(status(link), 410);
    // The limit is checked before the range, so a part is refused like the whole.
    EXPECT_EQ(status(link, {{"Range", "bytes=10-"}}), 410);
    // Another file's link of the same preparation counts its own requests.
    EXPECT_EQ(status(link.substr(0, link.rfind('/')) + "/data.bin"), 200);

    // A new preparation makes new links with a count of their own; it does not bring the old ones
    // back, as the last check shows.
    const std::string fresh = prepare();
    EXPECT_NE(fresh, link);
    EXPECT_EQ(status(fresh), 200);
    EXPECT_EQ(status(link), 410);
}
