#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// What holds an entry of the download cache: a lock on the entry's lock file, which the system lets
// go when the process ends however it ends. Each platform locks its own way.
class TQuonEntryLock
{
public:
    static constexpr QLatin1StringView kLockFileName{".lock"};

    // Locks the entry at aPath (created owner-only when missing) and marks it as used now; nil when
    // someone else holds it. Raises EFileError when it can be neither created nor locked, and when what
    // is at aPath is a link or no folder.
    static std::unique_ptr<TQuonEntryLock> TryLock(const QString& aPath);
    // Lets go.
    ~TQuonEntryLock();
    TQuonEntryLock(const TQuonEntryLock&) = delete;
    TQuonEntryLock& operator=(const TQuonEntryLock&) = delete;

    // Still held, removes the lock file, last, and the entry's folder when nothing else is in it: one
    // who made a new lock file there meanwhile holds the entry, which stays.
    void RemoveEntry();

private:
    TQuonEntryLock(const QString& aPath, qintptr aFolderHandle, qintptr aLockHandle);

    const QString fPath;
    // The entry's folder, opened without following a link.
    qintptr fFolderHandle;
    qintptr fLockHandle;
};
