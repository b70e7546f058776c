#include "TQuonEntryLock.h"

#include "EFileError.h"
#include "VellNativePath.h"

#include <QDir>

#include <algorithm>
#include <windows.h>

namespace {

// A holder that removes the entry lets the lock file go only as it goes, and a folder being deleted
// refuses to be opened or made until it is gone; one who meets either tries again after a pause, a
// bounded number of times (about 5 s in all).
constexpr int kAttemptsMax = 100;

void PauseBefore(int anAttempt)
{
    if (anAttempt > 1)
        Sleep(DWORD(std::min(anAttempt - 1, 10) * 5));
}

EFileError EntryError(const char* aWhat, const QString& aPath, DWORD anError = GetLastError())
{
    return EFileError(
        QStringLiteral("Cannot %1 \"%2\". %3")
            .arg(QString::fromLatin1(aWhat), QDir::toNativeSeparators(aPath), qt_error_string(int(anError))));
}

HANDLE HandleOf(qintptr aHandle)
{
    return reinterpret_cast<HANDLE>(aHandle);
}

// An entry that went between two steps, or whose lock file is about to go: worth another try.
bool IsGoing(DWORD anError)
{
    return anError == ERROR_FILE_NOT_FOUND || anError == ERROR_PATH_NOT_FOUND || anError == ERROR_ACCESS_DENIED;
}

// The entry itself, never what a reparse point (a symbolic link, a junction) leads to.
HANDLE OpenOwn(const QString& aPath, DWORD anAccess, DWORD aDisposition, DWORD aFlags = 0)
{
    return CreateFileW(NativePath(aPath).c_str(), anAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, aDisposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | aFlags, nullptr);
}

bool IsOwnFolder(HANDLE aHandle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(aHandle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Whether the open lock file aHandle is still the one named aPath.
bool IsLockOf(HANDLE aHandle, const QString& aPath)
{
    const HANDLE named = OpenOwn(aPath, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION opened{};
    BY_HANDLE_FILE_INFORMATION found{};
    const bool same = GetFileInformationByHandle(aHandle, &opened) && GetFileInformationByHandle(named, &found)
        && opened.dwVolumeSerialNumber == found.dwVolumeSerialNumber && opened.nFileIndexHigh == found.nFileIndexHigh
        && opened.nFileIndexLow == found.nFileIndexLow;
    CloseHandle(named);
    return same;
}

void CloseOpen(qintptr& aHandle)
{
    if (HandleOf(aHandle) != INVALID_HANDLE_VALUE)
        CloseHandle(HandleOf(aHandle));
    aHandle = reinterpret_cast<qintptr>(INVALID_HANDLE_VALUE);
}

} // namespace

std::unique_ptr<TQuonEntryLock> TQuonEntryLock::TryLock(const QString& aPath)
{
    const QString lockPath = aPath + QDir::separator() + kLockFileName;
    // Why the last attempt failed, for when none is left.
    DWORD lastError = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= kAttemptsMax; ++attempt) {
        PauseBefore(attempt);
        if (!CreateDirectoryW(NativePath(aPath).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            lastError = GetLastError();
            if (IsGoing(lastError))
                continue;
            throw EntryError("create folder", aPath, lastError);
        }
        const HANDLE folder
            = OpenOwn(aPath, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
        if (folder == INVALID_HANDLE_VALUE) {
            lastError = GetLastError();
            if (IsGoing(lastError))
                continue;
            throw EntryError("open folder", aPath, lastError);
        }
        if (!IsOwnFolder(folder)) {
            CloseHandle(folder);
            throw EntryError("open folder", aPath, ERROR_DIRECTORY);
        }
        const HANDLE lock = OpenOwn(lockPath, GENERIC_READ | GENERIC_WRITE | DELETE, OPEN_ALWAYS);
        if (lock == INVALID_HANDLE_VALUE) {
            lastError = GetLastError();
            CloseHandle(folder);
            if (IsGoing(lastError))
                continue;
            throw EntryError("open", lockPath, lastError);
        }
        OVERLAPPED range{};
        if (!LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
            const DWORD error = GetLastError();
            CloseHandle(lock);
            CloseHandle(folder);
            if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
                return nullptr;
            throw EntryError("lock", lockPath, error);
        }
        if (IsLockOf(lock, lockPath)) {
            // Its age counts from its last use.
            FILETIME now{};
            GetSystemTimeAsFileTime(&now);
            SetFileTime(folder, nullptr, nullptr, &now);
            return std::unique_ptr<TQuonEntryLock>(
                new TQuonEntryLock(aPath, reinterpret_cast<qintptr>(folder), reinterpret_cast<qintptr>(lock)));
        }
        CloseHandle(lock);
        CloseHandle(folder);
        lastError = ERROR_SHARING_VIOLATION;
    }
    throw EntryError("lock", lockPath, lastError);
}

TQuonEntryLock::TQuonEntryLock(const QString& aPath, qintptr aFolderHandle, qintptr aLockHandle)
    : fPath(aPath)
    , fFolderHandle(aFolderHandle)
    , fLockHandle(aLockHandle)
{ }

TQuonEntryLock::~TQuonEntryLock()
{
    CloseOpen(fLockHandle);
    CloseOpen(fFolderHandle);
}

// The lock file goes as its handle closes, and the folder only once nothing holds it open.
void TQuonEntryLock::RemoveEntry()
{
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(HandleOf(fLockHandle), FileDispositionInfo, &disposition, sizeof disposition);
    CloseOpen(fLockHandle);
    CloseOpen(fFolderHandle);
    RemoveDirectoryW(NativePath(fPath).c_str());
}
