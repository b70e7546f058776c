#include "TBrumoSessions.h"

#include <algorithm>

namespace {

// The session with this id when it belongs to anInstance, or nullptr; for const and mutable maps.
template <class Sessions> auto FindIn(Sessions& aSessions, const std::string& anId, TBrumoInstance anInstance)
{
    const auto session = aSessions.find(anId);
    return session != aSessions.end() && session->second.Instance == anInstance ? &session->second : nullptr;
}

} // namespace

std::string TBrumoSessions::Start(TBrumoInstance anInstance)
{
    std::string id = NewUnguessableId();
    const std::lock_guard lock(fLock);
    fSessions[id] = TSession{anInstance, {}};
    return id;
}

bool TBrumoSessions::Exists(const std::string& anId, TBrumoInstance anInstance) const
{
    const std::lock_guard lock(fLock);
    return FindIn(fSessions, anId, anInstance) != nullptr;
}

std::optional<std::size_t> TBrumoSessions::Prepare(
    const std::string& anId, TBrumoInstance anInstance, const TBrumoCatalogProduct& aProduct)
{
    const std::lock_guard lock(fLock);
    TSession* session = FindIn(fSessions, anId, anInstance);
    if (!session)
        return std::nullopt;
    auto& products = session->Products;
    const auto known = std::find(products.begin(), products.end(), &aProduct);
    if (known != products.end())
        return static_cast<std::size_t>(known - products.begin());
    products.push_back(&aProduct);
    return products.size() - 1;
}

const TBrumoCatalogProduct* TBrumoSessions::Prepared(
    const std::string& anId, TBrumoInstance anInstance, std::size_t aNumber) const
{
    const std::lock_guard lock(fLock);
    const TSession* session = FindIn(fSessions, anId, anInstance);
    return session && aNumber < session->Products.size() ? session->Products[aNumber] : nullptr;
}
