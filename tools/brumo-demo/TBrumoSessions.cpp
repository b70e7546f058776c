/*
 * Keeps, behind one lock, a map from session id to the downloads prepared in that session, and
 * counts the requests of each prepared file link. Start adds a session, Prepare appends a
 * preparation and returns its index, and Request uses that index to find the link and raise its
 * count. Nothing is removed or reordered, so a number handed out keeps naming the same
 * preparation.
 */
#include "TBrumoSessions.h"

namespace {

// The session with this id when it belongs to anInstance, or nullptr; for const and mutable maps.
template <class Sessions> auto FindIn(Sessions& aSessions, const std::string& anId, TBrumoInstance anInstance)
{
    const auto session = aSessions.find(anId);
    // An id started at the other instance gets the same answer as an unknown one.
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

std::optional<std::size_t> TBrumoSessions::Prepare(const std::string& anId, TBrumoInstance anInstance,
    const TBrumoCatalogUser& aUser, const TBrumoCatalogProduct& aProduct)
{
    const std::lock_guard lock(fLock);
    TSession* session = FindIn(fSessions, anId, anInstance);
    if (!session)
        return std::nullopt;
    // Keeps the addresses of aUser and aProduct, so their catalogue must outlive the sessions.
    session->Preparations.push_back({&aUser, &aProduct, std::vector<std::size_t>(aProduct.Files.size(), 0)});
    return session->Preparations.size() - 1;
}

std::optional<TBrumoFileLink> TBrumoSessions::Request(
    const std::string& anId, TBrumoInstance anInstance, std::size_t aNumber, const std::string& aFileName)
{
    const std::lock_guard lock(fLock);
    TSession* session = FindIn(fSessions, anId, anInstance);
    if (!session || aNumber >= session->Preparations.size())
        return std::nullopt;
    TPreparation& preparation = session->Preparations[aNumber];
    const TBrumoCatalogFile* file = preparation.Product->FindFile(aFileName);
    if (!file)
        return std::nullopt;
    // Relies on FindFile pointing into Files itself: the third file gives 2 and counts in
    // Requests[2].
    const std::size_t index = static_cast<std::size_t>(file - preparation.Product->Files.data());
    return TBrumoFileLink{preparation.User, preparation.Product, file, ++preparation.Requests[index]};
}
