#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// One installation file. Its content is generated from name, size and revision (TBrumoFileContent);
// a new revision stands for a file the maker replaced at the same address. A file with a source
// ("Source": the path of a file on this machine) serves that file's bytes instead, read as the
// catalogue is, and has its size.
struct TBrumoCatalogFile {
    std::string Name;
    std::int64_t Size = 0;
    std::int64_t Revision = 0;
    // Empty for a generated file.
    std::string Source;
    std::shared_ptr<const std::string> SourceBytes;
};

struct TBrumoCatalogProduct {
    std::string Name;
    std::string Version;
    std::optional<std::string> ReleaseDate; // "yyyy-mm-dd"
    std::string LicenseNumber;
    std::string SubscriptionEndDate; // "yyyy-mm-dd"
    bool SubscriptionValid = false;
    std::vector<TBrumoCatalogFile> Files;
    std::string InstallationStartFileName;
    std::optional<std::string> InstallTxi; // sent Base64-encoded as "InstallTxiContent"
    std::optional<std::string> DownloadUnavailableMessage;

    // The product as GetProducts lists it.
    nlohmann::ordered_json RecordJson() const;
    // The file of exactly this name, or nullptr.
    const TBrumoCatalogFile* FindFile(const std::string& aName) const;
};

struct TBrumoCatalogCompany {
    std::string Name;
    std::string IC;

    // The company as GetProducts sends it.
    nlohmann::ordered_json RecordJson() const;
};

struct TBrumoCatalogUser {
    std::string UserId;
    std::string Password;
    TBrumoCatalogCompany Company;
    std::vector<TBrumoCatalogProduct> Products;

    // The product with this licence number, or nullptr.
    const TBrumoCatalogProduct* FindProduct(const std::string& aLicenseNumber) const;
};

// A catalogue that cannot be read or would make the service send replies that clients reject.
class EBrumoCatalogError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What the local download service offers: users with their passwords, companies and products, and
// optionally a message that closes the service. Immutable once read.
class TBrumoCatalog
{
public:
    // The built-in catalogue: users "demo" and "empty", whose passwords equal their ids.
    static TBrumoCatalog Default();
    // These throw EBrumoCatalogError naming the offending place.
    static TBrumoCatalog FromJson(const nlohmann::ordered_json& aJson);
    static TBrumoCatalog FromFile(const std::string& aPath);

    nlohmann::ordered_json ToJson() const;
    // Throws EBrumoCatalogError when the file cannot be written.
    void WriteToFile(const std::string& aPath) const;

    const std::optional<std::string>& ServiceUnavailableMessage() const { return fServiceUnavailableMessage; }
    const std::vector<TBrumoCatalogUser>& Users() const { return fUsers; }

    // The user with these credentials, or nullptr. Passwords compare in constant time.
    const TBrumoCatalogUser* FindUser(const std::string& aUserId, const std::string& aPassword) const;
    // The file of this name in the user's product of this licence number, or nullptr.
    const TBrumoCatalogFile* FindFile(
        const std::string& aUserId, const std::string& aLicenseNumber, const std::string& aName) const;

private:
    std::optional<std::string> fServiceUnavailableMessage;
    std::vector<TBrumoCatalogUser> fUsers;
};
