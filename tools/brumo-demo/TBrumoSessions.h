#pragma once

#include "BrumoDemo.h"
#include "TBrumoCatalog.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A file link as handed out by a product's preparation.
struct TBrumoFileLink {
    const TBrumoCatalogUser* User = nullptr;
    const TBrumoCatalogProduct* Product = nullptr;
    const TBrumoCatalogFile* File = nullptr;
    // The requests the link has had, this one included.
    std::size_t Requests = 0;
};

// The sessions the service has started. A session belongs to the instance it was started at and
// knows the products whose download was prepared in it; a file link names such a preparation by its
// number in the session. Safe to use from the server's threads at once.
class TBrumoSessions
{
public:
    // Starts a session and returns its unguessable id.
    std::string Start(TBrumoInstance anInstance);

    bool Exists(const std::string& anId, TBrumoInstance anInstance) const;

    // Prepares the download of aUser's aProduct and returns the number of its fresh links, whose
    // requests are counted from 0; nothing when there is no such session.
    std::optional<std::size_t> Prepare(const std::string& anId, TBrumoInstance anInstance,
        const TBrumoCatalogUser& aUser, const TBrumoCatalogProduct& aProduct);

    // Counts a request of the link to aFileName in the preparation with this number and returns the
    // link; nothing when the session, the preparation or the file is unknown.
    std::optional<TBrumoFileLink> Request(
        const std::string& anId, TBrumoInstance anInstance, std::size_t aNumber, const std::string& aFileName);

private:
    struct TPreparation {
        const TBrumoCatalogUser* User;
        const TBrumoCatalogProduct* Product;
        // By the index of the product's file.
        std::vector<std::size_t> Requests;
    };

    struct TSession {
        TBrumoInstance Instance;
        std::vector<TPreparation> Preparations;
    };

    mutable std::mutex fLock;
    std::unordered_map<std::string, TSession> fSessions;
};
