/*
 * Turns a JSON catalogue into checked, typed records and back. Reading goes down from catalogue to
 * user, product and file; each level wraps its JSON object in a TObjectReader that carries a place
 * text, so the first problem found ends the reading with an error that says where it is. The rules
 * checked on the way, such as licence numbers unique within a user and file names fit for a link,
 * are what the lookups and the server's links rely on. Lookups return pointers into the
 * catalogue's own vectors, which hold only as long as that catalogue lives.
 */
#include "TBrumoCatalog.h"

#include "BrumoDemo.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// Three users; "demo" has products for every case the product page draws: valid and expired
// subscriptions, with and without release date, names in an order that only a natural sort
// corrects, several files of about 50 MB together, one file of 300 MB, an installer configuration,
// a start file named in another letter case than its file, and a product that cannot be downloaded;
// "media" has one product of one file of 5 GB (above 4 GiB).
constexpr const char* DefaultCatalogJson = R"json({
  "ServiceUnavailableMessage": null,
  "Users": [
    {
      "UserId": "demo",
      "Password": "demo",
      "Company": {"Name": "Ukážková firma & syn, s.r.o.", "IC": "12345678"},
      "Products": [
        {
          "Name": "Alpha 10", "Version": "10.1.0", "ReleaseDate": "2025-05-20", "LicenseNumber": "DEMO-1010",
          "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
          "Files": [
            {"Name": "setup.exe", "Size": 2097152},
            {"Name": "data1.cab", "Size": 20971520},
            {"Name": "data2.cab", "Size": 20971520},
            {"Name": "data3.cab", "Size": 8388608}
          ],
          "InstallationStartFileName": "setup.exe",
          "InstallTxi": "[Install]\r\nLicenseNumber=DEMO-1010\r\nLanguage=SK\r\n",
          "DownloadUnavailableMessage": null
        },
        {
          "Name": "Alpha 9", "Version": "9.4.12", "ReleaseDate": "2023-11-08", "LicenseNumber": "DEMO-0904",
          "SubscriptionEndDate": "2024-06-30", "SubscriptionValid": false,
          "Files": [{"Name": "Alpha9Setup.exe", "Size": 3145728}],
          "InstallationStartFileName": "Alpha9Setup.exe",
          "InstallTxi": null,
          "DownloadUnavailableMessage": null
        },
        {
          "Name": "Kavrel L/D + Doplnky", "Version": "5.2.34", "ReleaseDate": null, "LicenseNumber": "DEMO-0534",
          "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
          "Files": [{"Name": "Setup.exe", "Size": 1048576}, {"Name": "Doplnky.zip", "Size": 524288}],
          "InstallationStartFileName": "SETUP.EXE",
          "InstallTxi": null,
          "DownloadUnavailableMessage": null
        },
        {
          "Name": "Beta Server", "Version": "3.0.1", "ReleaseDate": "2025-04-10", "LicenseNumber": "UEP-0301",
          "SubscriptionEndDate": "2027-03-31", "SubscriptionValid": true,
          "Files": [{"Name": "BetaServerSetup.exe", "Size": 314572800}],
          "InstallationStartFileName": "BetaServerSetup.exe",
          "InstallTxi": null,
          "DownloadUnavailableMessage": null
        },
        {
          "Name": "Gama Účtovníctvo", "Version": "2.0", "ReleaseDate": "2024-02-01", "LicenseNumber": "DEMO-0200",
          "SubscriptionEndDate": "2025-01-31", "SubscriptionValid": false,
          "Files": [{"Name": "GamaSetup.exe", "Size": 1048576}],
          "InstallationStartFileName": "GamaSetup.exe",
          "InstallTxi": null,
          "DownloadUnavailableMessage": "Predplatné tohto produktu skončilo, preto ho nie je možné stiahnuť. Pre jeho obnovenie kontaktujte obchodné oddelenie."
        }
      ]
    },
    {
      "UserId": "media",
      "Password": "media",
      "Company": {"Name": "Médiá veľkých súborov, s.r.o.", "IC": "11223344"},
      "Products": [
        {
          "Name": "Delta Inštalačné médiá", "Version": "7.0.0", "ReleaseDate": "2025-06-02", "LicenseNumber": "UEP-0700",
          "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
          "Files": [{"Name": "DeltaMedia.iso", "Size": 5000000000}],
          "InstallationStartFileName": "DeltaMedia.iso",
          "InstallTxi": null,
          "DownloadUnavailableMessage": null
        }
      ]
    },
    {
      "UserId": "empty",
      "Password": "empty",
      "Company": {"Name": "Prázdna firma, a.s.", "IC": "87654321"},
      "Products": []
    }
  ]
})json";

// Folds names for comparing only, so "SETUP.EXE" and "Setup.exe" both become "setup.exe"; the
// records keep the names as written.
std::string LowerAscii(std::string aText)
{
    // tolower needs a value in the range of unsigned char, and a plain char holding a UTF-8 byte
    // may be negative.
    std::transform(aText.begin(), aText.end(), aText.begin(),
        [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return aText;
}

// File names travel as the last segment of a link's path, which clients do not percent-decode;
// so only characters that need no encoding and that every file system accepts.
bool IsServableFileName(const std::string& aName)
{
    static const std::regex allowed(R"([A-Za-z0-9._~()+!,-]+)");
    // The second test turns away "." and "..", which the pattern allows but a URL path takes as
    // steps between folders; "a..b" passes.
    return std::regex_match(aName, allowed) && aName.find_first_not_of('.') != std::string::npos;
}

bool IsDate(const std::string& aText)
{
    static const std::regex shape(R"(\d{4}-\d{2}-\d{2})");
    // The shape is tested first, so that stoi below gets only digits from fixed positions.
    if (!std::regex_match(aText, shape))
        return false;
    const std::chrono::year_month_day date{std::chrono::year(std::stoi(aText.substr(0, 4))),
        std::chrono::month(static_cast<unsigned>(std::stoi(aText.substr(5, 2)))),
        std::chrono::day(static_cast<unsigned>(std::stoi(aText.substr(8, 2))))};
    // Month lengths and leap years are checked here: "2024-02-29" passes, while "2025-02-29" has
    // the right shape but is no date.
    return date.ok();
}

// Reads the members of one catalogue object; aPlace names the object in error messages.
class TObjectReader
{
public:
    // Keeps a reference to anObject, which must outlive the reader. Once this returns, the value
    // is known to be an object, so the other methods look members up without testing that again.
    TObjectReader(const Json& anObject, std::string aPlace)
        : fObject(anObject)
        , fPlace(std::move(aPlace))
    {
        if (!fObject.is_object())
            Fail("must be a JSON object");
    }

    // The checks of this class end here, so their messages share one form: the place, a colon, the
    // problem.
    [[noreturn]] void Fail(const std::string& aProblem) const { throw EBrumoCatalogError(fPlace + ": " + aProblem); }

    // An explicit null counts as present here; it is left to the caller's type check to refuse it.
    const Json& Required(const char* aKey) const
    {
        const auto member = fObject.find(aKey);
        if (member == fObject.end())
            Fail(std::string("\"") + aKey + "\" is missing");
        return *member;
    }

    // aNonEmpty also picks the wording of the message. A company's name and IC are read with
    // false, so they may be empty.
    std::string String(const char* aKey, bool aNonEmpty) const
    {
        const Json& value = Required(aKey);
        if (!value.is_string() || (aNonEmpty && value.get_ref<const std::string&>().empty()))
            Fail(std::string("\"") + aKey + (aNonEmpty ? "\" must be a non-empty string" : "\" must be a string"));
        return value.get<std::string>();
    }

    // Absent or null: none; otherwise a non-empty string.
    std::optional<std::string> OptionalString(const char* aKey) const
    {
        const auto member = fObject.find(aKey);
        if (member == fObject.end() || member->is_null())
            return std::nullopt;
        return String(aKey, true);
    }

    // Returns the text itself once it is checked; the date is not kept in a parsed form.
    std::string Date(const char* aKey) const
    {
        const std::string text = String(aKey, true);
        if (!IsDate(text))
            Fail(std::string("\"") + aKey + "\" must be a date \"yyyy-mm-dd\"");
        return text;
    }

    // A missing member and null both mean no date, but an empty string is an error, because Date
    // asks for a non-empty text.
    std::optional<std::string> OptionalDate(const char* aKey) const
    {
        const auto member = fObject.find(aKey);
        if (member == fObject.end() || member->is_null())
            return std::nullopt;
        return Date(aKey);
    }

    // Takes JSON true and false only; 0, 1 or "true" are refused, not converted.
    bool Boolean(const char* aKey) const
    {
        const Json& value = Required(aKey);
        if (!value.is_boolean())
            Fail(std::string("\"") + aKey + "\" must be true or false");
        return value.get<bool>();
    }

    // Clients read file sizes as 64-bit signed integers.
    std::int64_t WholeNumber(const char* aKey) const
    {
        // Examples: 5000000000 is held as unsigned and fits; -1 is held as signed and fails the
        // test against 0; 1.0 and 1e3 are floating-point values and fail because they are not
        // integers.
        const Json& value = Required(aKey);
        constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
        // Parsed integers are unsigned when not negative; others are signed.
        const bool fits = value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= largest
            : value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= largest;
        if (!fits)
            Fail(std::string("\"") + aKey + "\" must be a whole number from 0 to " + std::to_string(largest));
        return value.get<std::int64_t>();
    }

    // Absent: 0.
    std::int64_t OptionalWholeNumber(const char* aKey) const { return fObject.contains(aKey) ? WholeNumber(aKey) : 0; }

    // The reference points into the JSON the reader was given, so callers may loop over it as long
    // as that JSON lives.
    const Json& Array(const char* aKey) const
    {
        const Json& value = Required(aKey);
        if (!value.is_array())
            Fail(std::string("\"") + aKey + "\" must be an array");
        return value;
    }

    // Lets a nested reader extend the place, as in "Catalogue, user "demo", product 2, file 1".
    const std::string& Place() const { return fPlace; }

private:
    const Json& fObject;
    std::string fPlace;
};

// A file either states its "Size" or takes it from its "Source"; with a source, a "Size" in the
// JSON is not looked at.
TBrumoCatalogFile ReadFile(const Json& aJson, const std::string& aPlace)
{
    const TObjectReader reader(aJson, aPlace);
    const std::optional<std::string> source = reader.OptionalString("Source");
    // The size stays 0 and the source empty until one of the two ways below fills them in.
    TBrumoCatalogFile file{reader.String("Name", true), 0, reader.OptionalWholeNumber("Revision"), {}, nullptr};
    if (!IsServableFileName(file.Name))
        reader.Fail("\"Name\" may hold only letters, digits and . _ ~ ( ) + ! , - and not only dots");
    if (!source) {
        file.Size = reader.WholeNumber("Size");
        return file;
    }
    // Binary mode keeps line ends as they are on every platform, so the size counted below is that
    // of the file.
    std::ifstream stream(*source, std::ios::binary);
    std::ostringstream bytes;
    if (!(bytes << stream.rdbuf()))
        reader.Fail("\"Source\" names no file that can be read: " + *source);
    file.Source = *source;
    // The bytes are shared, so copies of this record point to one string instead of each holding
    // the content. A later change to the file on disk shows only when the catalogue is read again.
    file.SourceBytes = std::make_shared<const std::string>(std::move(bytes).str());
    file.Size = static_cast<std::int64_t>(file.SourceBytes->size());
    return file;
}

// Appends to rProduct.Files, whose size also numbers the place of the next file: after two files
// have been read, the next one is "file 3".
void ReadFiles(const TObjectReader& aReader, TBrumoCatalogProduct& rProduct)
{
    const Json& files = aReader.Array("Files");
    if (files.empty())
        aReader.Fail("\"Files\" must list at least one file");
    for (const Json& item : files) {
        TBrumoCatalogFile file
            = ReadFile(item, aReader.Place() + ", file " + std::to_string(rProduct.Files.size() + 1));
        // Names that differ only in letter case count as the same, since a file system that
        // ignores case could not keep both in one folder.
        for (const TBrumoCatalogFile& earlier : rProduct.Files)
            if (LowerAscii(earlier.Name) == LowerAscii(file.Name))
                aReader.Fail("file \"" + file.Name + "\" is listed twice");
        rProduct.Files.push_back(std::move(file));
    }
}

TBrumoCatalogProduct ReadProduct(const Json& aJson, const std::string& aPlace)
{
    const TObjectReader reader(aJson, aPlace);
    // One to four parts of up to nine digits, so a part is at most 999999999 and fits a 32-bit
    // integer. "2.0" passes; "1.2.3.4.5" and "2.0b" do not.
    static const std::regex version(R"(\d{1,9}(\.\d{1,9}){0,3})");
    TBrumoCatalogProduct product;
    product.Name = reader.String("Name", true);
    product.Version = reader.String("Version", true);
    if (!std::regex_match(product.Version, version))
        reader.Fail("\"Version\" must be one to four numbers separated by dots, such as 5.2.34");
    product.ReleaseDate = reader.OptionalDate("ReleaseDate");
    product.LicenseNumber = reader.String("LicenseNumber", true);
    product.SubscriptionEndDate = reader.Date("SubscriptionEndDate");
    product.SubscriptionValid = reader.Boolean("SubscriptionValid");
    // Must come before the check of the start file, which searches product.Files.
    ReadFiles(reader, product);
    product.InstallationStartFileName = reader.String("InstallationStartFileName", true);
    // Letter case is ignored, so "SETUP.EXE" may stand for the file "Setup.exe". The product keeps
    // the spelling it was given, whereas FindFile compares names exactly.
    const bool startFileListed
        = std::any_of(product.Files.begin(), product.Files.end(), [&](const TBrumoCatalogFile& file) {
              return LowerAscii(file.Name) == LowerAscii(product.InstallationStartFileName);
          });
    if (!startFileListed)
        reader.Fail("\"InstallationStartFileName\" must name one of the files");
    product.InstallTxi = reader.OptionalString("InstallTxi");
    product.DownloadUnavailableMessage = reader.OptionalString("DownloadUnavailableMessage");
    return product;
}

TBrumoCatalogUser ReadUser(const Json& aJson, const std::string& aPlace)
{
    TBrumoCatalogUser user;
    // The id is not known yet, so a problem with it is reported by position, such as "Catalogue,
    // user 2"; the reader made next names the user by id.
    user.UserId = TObjectReader(aJson, aPlace).String("UserId", true);
    const TObjectReader reader(aJson, "Catalogue, user \"" + user.UserId + "\"");
    user.Password = reader.String("Password", true);
    const TObjectReader company(reader.Required("Company"), reader.Place() + ", company");
    user.Company = {company.String("Name", false), company.String("IC", false)};
    for (const Json& item : reader.Array("Products")) {
        TBrumoCatalogProduct product
            = ReadProduct(item, reader.Place() + ", product " + std::to_string(user.Products.size() + 1));
        // Only this user's products are compared, so two users may share a licence number. Within
        // one user, FindProduct then has at most one match.
        if (user.FindProduct(product.LicenseNumber))
            reader.Fail("licence number \"" + product.LicenseNumber + "\" is listed twice");
        user.Products.push_back(std::move(product));
    }
    return user;
}

// The counterpart of OptionalString: a missing value is written as null and not left out, so the
// member is there in both cases.
Json OptionalJson(const std::optional<std::string>& aText)
{
    return aText ? Json(*aText) : Json(nullptr);
}

} // namespace

Json TBrumoCatalogProduct::RecordJson() const
{
    // Holds only what the product list shows; files, start file and messages are left out, and
    // ToJson adds them. Ordered JSON keeps the members in this order.
    return {{"Name", Name}, {"Version", Version}, {"ReleaseDate", OptionalJson(ReleaseDate)},
        {"LicenseNumber", LicenseNumber}, {"SubscriptionEndDate", SubscriptionEndDate},
        {"SubscriptionValid", SubscriptionValid}};
}

// Compares letter case too. The pointer goes into Files and is good only while that vector stays
// unchanged.
const TBrumoCatalogFile* TBrumoCatalogProduct::FindFile(const std::string& aName) const
{
    for (const TBrumoCatalogFile& file : Files)
        if (file.Name == aName)
            return &file;
    return nullptr;
}

Json TBrumoCatalogCompany::RecordJson() const
{
    return {{"Name", Name}, {"IC", IC}};
}

// Also called while the user is still being read, to notice a licence number that is listed twice.
const TBrumoCatalogProduct* TBrumoCatalogUser::FindProduct(const std::string& aLicenseNumber) const
{
    for (const TBrumoCatalogProduct& product : Products)
        if (product.LicenseNumber == aLicenseNumber)
            return &product;
    return nullptr;
}

TBrumoCatalog TBrumoCatalog::Default()
{
    // The built-in text goes through the same checks as a catalogue file, so a mistake made when
    // editing it throws at run time.
    return FromJson(Json::parse(DefaultCatalogJson));
}

TBrumoCatalog TBrumoCatalog::FromJson(const Json& aJson)
{
    const TObjectReader reader(aJson, "Catalogue");
    TBrumoCatalog catalog;
    catalog.fServiceUnavailableMessage = reader.OptionalString("ServiceUnavailableMessage");
    for (const Json& item : reader.Array("Users")) {
        TBrumoCatalogUser user = ReadUser(item, "Catalogue, user " + std::to_string(catalog.fUsers.size() + 1));
        // Ids compare exactly, letter case included, so "demo" and "Demo" would be two users.
        for (const TBrumoCatalogUser& earlier : catalog.fUsers)
            if (earlier.UserId == user.UserId)
                reader.Fail("user \"" + user.UserId + "\" is listed twice");
        catalog.fUsers.push_back(std::move(user));
    }
    return catalog;
}

TBrumoCatalog TBrumoCatalog::FromFile(const std::string& aPath)
{
    std::ifstream stream(aPath, std::ios::binary);
    if (!stream)
        throw EBrumoCatalogError("Catalogue " + aPath + " cannot be read");
    try {
        // The handler below is for JSON errors. An EBrumoCatalogError from FromJson is not one of
        // them, so it passes through with its own place text.
        return FromJson(Json::parse(stream));
    } catch (const nlohmann::json::exception& error) {
        throw EBrumoCatalogError("Catalogue " + aPath + " is not valid JSON: " + error.what());
    }
}

// Writes the form that FromJson reads. Of a file with a source only the path is written, not the
// bytes, so reading the result back loads that file anew.
Json TBrumoCatalog::ToJson() const
{
    Json users = Json::array();
    for (const TBrumoCatalogUser& user : fUsers) {
        Json products = Json::array();
        for (const TBrumoCatalogProduct& product : user.Products) {
            Json files = Json::array();
            for (const TBrumoCatalogFile& file : product.Files) {
                // files is an array, so push_back adds the braces as one object with two members.
                files.push_back({{"Name", file.Name}, {"Size", file.Size}});
                // A missing "Revision" is read as 0, so leaving out 0 loses nothing.
                if (file.Revision != 0)
                    files.back()["Revision"] = file.Revision;
                if (!file.Source.empty())
                    files.back()["Source"] = file.Source;
            }
            Json item = product.RecordJson();
            item["Files"] = std::move(files);
            item["InstallationStartFileName"] = product.InstallationStartFileName;
            item["InstallTxi"] = OptionalJson(product.InstallTxi);
            item["DownloadUnavailableMessage"] = OptionalJson(product.DownloadUnavailableMessage);
            products.push_back(std::move(item));
        }
        users.push_back({{"UserId", user.UserId}, {"Password", user.Password}, {"Company", user.Company.RecordJson()},
            {"Products", std::move(products)}});
    }
    return {{"ServiceUnavailableMessage", OptionalJson(fServiceUnavailableMessage)}, {"Users", std::move(users)}};
}

void TBrumoCatalog::WriteToFile(const std::string& aPath) const
{
    std::ofstream stream(aPath, std::ios::binary | std::ios::trunc);
    stream << ToJson().dump(2) << '\n';
    // Closing writes out what is still buffered, so the test must come after it to notice, for
    // example, a full disk.
    stream.close();
    if (!stream)
        throw EBrumoCatalogError("Catalogue " + aPath + " cannot be written");
}

const TBrumoCatalogFile* TBrumoCatalog::FindFile(
    const std::string& aUserId, const std::string& aLicenseNumber, const std::string& aName) const
{
    // No password is asked for, as the server uses this for links it has already handed out. Ids
    // are unique, so the first match decides and a missing product or file ends the search.
    for (const TBrumoCatalogUser& user : fUsers)
        if (user.UserId == aUserId) {
            const TBrumoCatalogProduct* product = user.FindProduct(aLicenseNumber);
            return product ? product->FindFile(aName) : nullptr;
        }
    return nullptr;
}

const TBrumoCatalogUser* TBrumoCatalog::FindUser(const std::string& aUserId, const std::string& aPassword) const
{
    // The loop does not stop at a match; ids are unique, so at most one user sets this.
    const TBrumoCatalogUser* found = nullptr;
    for (const TBrumoCatalogUser& user : fUsers)
        if (user.UserId == aUserId)
            found = &user;
    // An unknown user id costs the same comparison, so the time taken does not tell which ids exist.
    const bool passwordMatches = PasswordsEqual(aPassword, found ? found->Password : aUserId);
    // For an unknown user the given password was compared with the given id and may well be equal,
    // so found has to be tested too.
    return found && passwordMatches ? found : nullptr;
}
