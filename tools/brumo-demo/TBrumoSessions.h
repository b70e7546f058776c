#pragma once

#include "BrumoDemo.h"
#include "TBrumoCatalog.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The sessions the service has started. A session belongs to the instance it was started at and
// knows the products whose download was prepared in it; a file link names such a product by its
// number in the session. Safe to use from the server's threads at once.
class TBrumoSessions
{
public:
    // Starts a session and returns its unguessable id.
    std::string Start(TBrumoInstance anInstance);

    bool Exists(const std::string& anId, TBrumoInstance anInstance) const;

    // The number of aProduct among the session's prepared products, adding it when it is new;
    // nothing when there is no such session.
    std::optional<std::size_t> Prepare(
        const std::string& anId, TBrumoInstance anInstance, const TBrumoCatalogProduct& aProduct);

    // The prepared product with this number, or nullptr.
    const TBrumoCatalogProduct* Prepared(const std::string& anId, TBrumoInstance anInstance, std::size_t aNumber) const;

private:
    struct TSession {
        TBrumoInstance Instance;
        std::vector<const TBrumoCatalogProduct*> Products;
    };

    mutable std::mutex fLock;
    std::unordered_map<std::string, TSession> fSessions;
};
