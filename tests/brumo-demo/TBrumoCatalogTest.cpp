/*
 * Checks how a catalogue is read from JSON, validated, written back and served. ValidCatalog gives
 * a small accepted catalogue, which the tests change in one place or a few before they pass it to
 * FromJson; ErrorOf turns the outcome into text that can be compared. Other tests go through files
 * on disk, to see that a catalogue survives writing and that errors name the path. The last test
 * starts a server and walks the built-in catalogue as a client would: session, product list, then
 * a preparation for each product.
 */
#include "RunningBrumoDemo.h"
#include "TBrumoFileContent.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

Json ValidCatalog()
{
    // The release date is a leap day that exists; the rejection cases use 2023-02-29, which does
    // not.
    return Json::parse(R"json({
      "ServiceUnavailableMessage": null,
      "Users": [{
        "UserId": "u", "Password": "p", "Company": {"Name": "F", "IC": "1"},
        "Products": [{
          "Name": "P", "Version": "1.2", "ReleaseDate": "2024-02-29", "LicenseNumber": "L",
          "SubscriptionEndDate": "2030-01-31", "SubscriptionValid": true,
          "Files": [{"Name": "setup.exe", "Size": 1}], "InstallationStartFileName": "setup.exe"
        }]
      }]
    })json");
}

// Gives the message of the catalogue error, or "(accepted)" when there is none. An exception of
// another type is not caught and fails the test.
std::string ErrorOf(const Json& aCatalog)
{
    try {
        TBrumoCatalog::FromJson(aCatalog);
    } catch (const EBrumoCatalogError& error) {
        return error.what();
    }
    return "(accepted)";
}

} // namespace

TEST(TBrumoCatalogTest, AcceptsTheValidBaseOfTheRejectionCases)
{
    // If the base itself were refused, the rejection cases would no longer show that their own
    // change is the reason.
    EXPECT_EQ(ErrorOf(ValidCatalog()), "(accepted)");
}

TEST(TBrumoCatalogTest, RejectsWhatWouldMakeRepliesThatClientsRefuse)
{
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // changes would be lost.
    const auto product = [](Json& rCatalog) -> Json& { return rCatalog["Users"][0]["Products"][0]; };
    // Message needs to be only a part of the error text, so some cases check the place ("user
    // \"u\", company") and others just the rule. The size beyond 63 bits is 2^63 =
    // 9223372036854775808, one above the largest accepted value.
    const struct {
        const char* Name;
        std::function<void(Json&)> Change;
        const char* Message;
    } cases[] = {
        {"root not an object", [](Json& c) { c = Json::array(); }, "Catalogue: must be a JSON object"},
        {"no users", [](Json& c) { c.erase("Users"); }, "Catalogue: \"Users\" is missing"},
        {"empty service message", [](Json& c) { c["ServiceUnavailableMessage"] = ""; },
            "\"ServiceUnavailableMessage\" must be a non-empty string"},
        {"empty user id", [](Json& c) { c["Users"][0]["UserId"] = ""; }, "\"UserId\" must be a non-empty string"},
        {"user listed twice", [](Json& c) { c["Users"].push_back(c["Users"][0]); },
            "Catalogue: user \"u\" is listed twice"},
        {"company without IC", [](Json& c) { c["Users"][0]["Company"].erase("IC"); },
            "user \"u\", company: \"IC\" is missing"},
        {"version with a letter", [&](Json& c) { product(c)["Version"] = "5.2.x"; }, "\"Version\" must be"},
        {"version of five numbers", [&](Json& c) { product(c)["Version"] = "1.2.3.4.5"; }, "\"Version\" must be"},
        {"release date not in the calendar", [&](Json& c) { product(c)["ReleaseDate"] = "2023-02-29"; },
            "\"ReleaseDate\" must be a date \"yyyy-mm-dd\""},
        {"end date without leading zeros", [&](Json& c) { product(c)["SubscriptionEndDate"] = "2024-1-5"; },
            "\"SubscriptionEndDate\" must be a date"},
        {"validity as text", [&](Json& c) { product(c)["SubscriptionValid"] = "true"; },
            "\"SubscriptionValid\" must be true or false"},
        {"licence listed twice", [&](Json& c) { c["Users"][0]["Products"].push_back(product(c)); },
            "licence number \"L\" is listed twice"},
        {"no files", [&](Json& c) { product(c)["Files"] = Json::array(); }, "\"Files\" must list at least one file"},
        {"file name with a space", [&](Json& c) { product(c)["Files"][0]["Name"] = "Setup 1.exe"; },
            "\"Name\" may hold only"},
        {"file name of dots", [&](Json& c) { product(c)["Files"][0]["Name"] = ".."; }, "\"Name\" may hold only"},
        {"size beyond 63 bits", [&](Json& c) { product(c)["Files"][0]["Size"] = 9223372036854775808ULL; },
            "\"Size\" must be a whole number from 0 to 9223372036854775807"},
        {"negative size", [&](Json& c) { product(c)["Files"][0]["Size"] = -1; }, "\"Size\" must be a whole number"},
        {"fractional size", [&](Json& c) { product(c)["Files"][0]["Size"] = 1.5; }, "\"Size\" must be a whole number"},
        {"negative revision", [&](Json& c) { product(c)["Files"][0]["Revision"] = -1; },
            "\"Revision\" must be a whole number"},
        {"revision as text", [&](Json& c) { product(c)["Files"][0]["Revision"] = "2"; },
            "\"Revision\" must be a whole number"},
        {"file listed twice in other letter case",
            [&](Json& c) {
                // Differs from setup.exe in letter case alone, which is not enough to make it
                // another file.
                product(c)["Files"].push_back({{"Name", "SETUP.exe"}, {"Size", 2}});
            },
            "file \"SETUP.exe\" is listed twice"},
        {"start file not listed", [&](Json& c) { product(c)["InstallationStartFileName"] = "install.exe"; },
            "\"InstallationStartFileName\" must name one of the files"},
        {"empty installer configuration", [&](Json& c) { product(c)["InstallTxi"] = ""; },
            "\"InstallTxi\" must be a non-empty string"},
        {"unavailability message not text", [&](Json& c) { product(c)["DownloadUnavailableMessage"] = 5; },
            "\"DownloadUnavailableMessage\" must be a non-empty string"},
        {"source that is not there", [&](Json& c) { product(c)["Files"][0]["Source"] = "/nonexistent/setup.exe"; },
            "\"Source\" names no file that can be read: /nonexistent/setup.exe"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // A new base for each case, so that no change carries over to the next.
        Json catalog = ValidCatalog();
        test.Change(catalog);
        EXPECT_NE(ErrorOf(catalog).find(test.Message), std::string::npos) << ErrorOf(catalog);
    }
}

TEST(TBrumoCatalogTest, WritesTheBuiltInCatalogueSoThatItReadsBackTheSame)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("catalogue.json").toStdString();
    const TBrumoCatalog builtIn = TBrumoCatalog::Default();
    builtIn.WriteToFile(path);
    // Both sides are compared as JSON, so a member lost or altered on the way through the file
    // shows up.
    EXPECT_EQ(TBrumoCatalog::FromFile(path).ToJson(), builtIn.ToJson());
}

TEST(TBrumoCatalogTest, WritesTheRevisionOfAFileOnlyWhenItIsNotZero)
{
    Json json = ValidCatalog();
    // A reference into json, so the changes below reach the catalogue that FromJson reads.
    Json& files = json["Users"][0]["Products"][0]["Files"];
    files[0]["Revision"] = 3;
    files.push_back({{"Name", "data.cab"}, {"Size", 2}, {"Revision", 0}});
    const TBrumoCatalog catalog = TBrumoCatalog::FromJson(json);
    EXPECT_EQ(catalog.Users()[0].Products[0].Files[0].Revision, 3);
    const Json written = catalog.ToJson()["Users"][0]["Products"][0]["Files"];
    EXPECT_EQ(written[0], Json({{"Name", "setup.exe"}, {"Size", 1}, {"Revision", 3}}));
    // A revision of 0 that was given explicitly is left out, just like one that was never given.
    EXPECT_EQ(written[1], Json({{"Name", "data.cab"}, {"Size", 2}}));
}

// A program of the tests' own, say, served as the start file.
TEST(TBrumoCatalogTest, AFileWithASourceServesItsBytes)
{
    QTemporaryDir folder;
    const std::string source = folder.filePath("program.exe").toStdString();
    const char program[] = "MZ\0\x01 a program";
    // The literal holds a zero byte, at which a string made from the pointer alone would end after
    // "MZ". sizeof counts all 15 bytes, and one less drops the terminator, leaving 14.
    const std::string bytes(program, sizeof program - 1);
    std::ofstream(source, std::ios::binary) << bytes;
    Json json = ValidCatalog();
    // No size is given: it is taken from the source, here 14 bytes.
    json["Users"][0]["Products"][0]["Files"][0] = {{"Name", "setup.exe"}, {"Source", source}};
    const TBrumoCatalog catalog = TBrumoCatalog::FromJson(json);
    const TBrumoCatalogFile& file = catalog.Users()[0].Products[0].Files[0];
    EXPECT_EQ(file.Size, std::int64_t(bytes.size()));
    const TBrumoFileContent content(file.Name, std::uint64_t(file.Size), 0, file.SourceBytes);
    // Filled with x, so that bytes which Read did not write would be noticed.
    std::string served(bytes.size(), 'x');
    // 100 bytes are asked for but the content has 14; Read must stop there and return 14, or it
    // would write past the buffer.
    EXPECT_EQ(content.Read(0, served.data(), 100), bytes.size());
    EXPECT_EQ(served, bytes);
    // Generated content of the same name and size needs another tag, or a client could join pieces
    // of the two.
    EXPECT_NE(content.ETag(), TBrumoFileContent(file.Name, bytes.size()).ETag());
    EXPECT_EQ(catalog.ToJson()["Users"][0]["Products"][0]["Files"][0],
        Json({{"Name", "setup.exe"}, {"Size", bytes.size()}, {"Source", source}}));
}

TEST(TBrumoCatalogTest, NamesTheFileThatCannotBeRead)
{
    QTemporaryDir folder;
    const std::string missing = folder.filePath("missing.json").toStdString();
    const std::string broken = folder.filePath("broken.json").toStdString();
    // The text breaks off inside the array, so this file opens but does not parse, while the other
    // cannot be opened.
    std::ofstream(broken) << "{\"Users\": [";
    for (const std::string& path : {missing, broken}) {
        try {
            TBrumoCatalog::FromFile(path);
            // Reached only when FromFile did not throw.
            ADD_FAILURE() << path << " was read";
        } catch (const EBrumoCatalogError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
}

// The built-in catalogue as a client sees it: every case of the product page is there.
TEST(TBrumoCatalogTest, BuiltInCatalogueShowsEveryCaseOfTheProductPage)
{
    RunningBrumoDemo demo(TBrumoCatalog::Default());
    BrumoDemoClient& client = demo.Client();
    const std::string session = client.StartSession(biCZ);
    const Json reply = client.Call(session + "/GetProducts", GetProductsBody("demo", "demo"));
    const Json products = reply.value("Products", Json::array());

    std::vector<std::string> names;
    std::vector<std::pair<std::size_t, std::int64_t>> downloads; // files, bytes
    bool unavailable = false;
    for (const Json& product : products) {
        names.push_back(product.value("Name", ""));
        // A refusal is also an HTTP 200 reply, so Call accepts it; it has no DownloadFiles and is
        // recorded as 0 files and 0 bytes.
        const Json files = client.Call(
            session + "/PrepareProductDownload", PrepareBody("demo", "demo", product.value("LicenseNumber", "")));
        unavailable = unavailable || files.contains("Error");
        const Json links = files.value("DownloadFiles", Json::array());
        // The 64-bit default in the loop also sets the type that value returns; a plain 0 would
        // make it int.
        std::int64_t total = 0;
        for (const Json& link : links)
            total += link.value("Size", std::int64_t(0));
        downloads.emplace_back(links.size(), total);
    }
    const auto any = [&](const std::function<bool(const Json&)>& aTest) {
        return std::any_of(products.begin(), products.end(), aTest);
    };
    EXPECT_TRUE(any([](const Json& p) { return p["SubscriptionValid"] == true; }));
    EXPECT_TRUE(any([](const Json& p) { return p["SubscriptionValid"] == false; }));
    EXPECT_TRUE(any([](const Json& p) { return p["ReleaseDate"].is_string(); }));
    EXPECT_TRUE(any([](const Json& p) { return p["ReleaseDate"].is_null(); }));
    // Listed in the order that only a natural sort corrects.
    const auto alpha10 = std::find(names.begin(), names.end(), "Alpha 10");
    // As text, "Alpha 10" comes first because 1 sorts before 9. If it is not listed at all, find
    // gives the end, which is less than nothing, and the check fails.
    EXPECT_LT(alpha10, std::find(names.begin(), names.end(), "Alpha 9"));
    EXPECT_TRUE(unavailable);
    const auto anyDownload = [&](const std::function<bool(std::size_t, std::int64_t)>& aTest) {
        return std::any_of(downloads.begin(), downloads.end(), [&](const auto& d) { return aTest(d.first, d.second); });
    };
    // The bounds are in decimal megabytes and leave room: the files may change in size as long as
    // one product of several files stays between 45 and 55 MB and one product between 290 and 330
    // MB.
    EXPECT_TRUE(
        anyDownload([](std::size_t files, std::int64_t bytes) { return files > 1 && bytes > 45e6 && bytes < 55e6; }));
    EXPECT_TRUE(anyDownload([](std::size_t, std::int64_t bytes) { return bytes > 290e6 && bytes < 330e6; }));

    const Json empty = client.Call(session + "/GetProducts", GetProductsBody("empty", "empty"));
    // The default is null, so a reply without the member fails; a user without products must get
    // an empty array.
    EXPECT_EQ(empty.value("Products", Json()), Json::array());
    EXPECT_TRUE(empty.value("Company", Json()).is_object());
}
