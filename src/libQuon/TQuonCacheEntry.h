#pragma once

#include "TQuonEntryLock.h"
#include "TVellObject.h"

#include <memory>

// One download's folder in the download cache, held by one download at a time through an advisory
// lock on its lock file, which the system lets go when the process ends however it ends. The files
// of links are numbered by the link's place in the list, so that no name from the service becomes a
// path. When the last reference goes, the lock is let go; an entry whose files are all gone (saved)
// goes with it, one that still holds received bytes stays for the next download of the product.
class TQuonCacheEntry : public TVellObject
{
    VELL_CLASS(TQuonCacheEntry)

public:
    // Holds the entry at aPath (created owner-only when missing), or nil when someone else holds
    // it. Raises EFileError when it can be neither created nor locked, and when what is at aPath is
    // a symbolic link or no folder.
    static Ref<TQuonCacheEntry> TryHold(const QString& aPath);

    // With separator.
    QString Path() const;
    // Where the file of the link at anIndex arrives, and where it lies once complete.
    QString PartialFilePath(int anIndex) const;
    QString CompleteFilePath(int anIndex) const;
    // The cache folder that holds the entry of the file aPath.
    static QString CacheFolderOf(const QString& aPath);
    // Removes what the entry holds, so that it goes with its last reference.
    void Discard();

protected:
    TQuonCacheEntry(const QString& aPath, std::unique_ptr<TQuonEntryLock> aLock);
    ~TQuonCacheEntry() override;

    QString InfoDetails() const override;

private:
    const QString fPath;
    const std::unique_ptr<TQuonEntryLock> fLock;
};
