#include "TQuonEntryLock.h"

#include "EFileError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kLockName = TQuonEntryLock::kLockFileName.data();

EFileError EntryError(const char* aWhat, const QString& aPath, int anErrorNumber = errno)
{
    return EFileError(QStringLiteral("Cannot %1 \"%2\". %3")
                          .arg(QString::fromLatin1(aWhat), QDir::toNativeSeparators(aPath),
                              QString::fromLocal8Bit(std::strerror(anErrorNumber))));
}

// Whether the open lock file aHandle is still the one of the entry aFolderHandle: a holder that
// removes the entry unlinks the lock file last, just before the folder, while it holds the lock.
bool IsLockOf(int aHandle, int aFolderHandle)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(aHandle, &opened) == 0 && fstatat(aFolderHandle, kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

std::unique_ptr<TQuonEntryLock> TQuonEntryLock::TryLock(const QString& aPath)
{
    const QByteArray name = QFile::encodeName(aPath);
    const QString lockPath = aPath + QDir::separator() + kLockFileName;
    for (;;) {
        if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            throw EntryError("create folder", aPath);
        // A symbolic link or anything but a folder there is refused, never followed.
        const int folder = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            // The entry went between the two steps: make it again.
            if (errno == ENOENT)
                continue;
            throw EntryError("open folder", aPath);
        }
        const int handle = openat(folder, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (handle < 0) {
            const int error = errno;
            close(folder);
            // The entry went meanwhile.
            if (error == ENOENT)
                continue;
            throw EntryError("open", lockPath, error);
        }
        if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(handle);
            close(folder);
            if (error == EWOULDBLOCK)
                return nullptr;
            throw EntryError("lock", lockPath, error);
        }
        if (IsLockOf(handle, folder)) {
            // Its age counts from its last use.
            futimens(folder, nullptr);
            return std::unique_ptr<TQuonEntryLock>(new TQuonEntryLock(aPath, folder, handle));
        }
        close(handle);
        close(folder);
    }
}

TQuonEntryLock::TQuonEntryLock(const QString& aPath, qintptr aFolderHandle, qintptr aLockHandle)
    : fPath(aPath)
    , fFolderHandle(aFolderHandle)
    , fLockHandle(aLockHandle)
{ }

TQuonEntryLock::~TQuonEntryLock()
{
    close(int(fLockHandle));
    close(int(fFolderHandle));
}

void TQuonEntryLock::RemoveEntry()
{
    unlinkat(int(fFolderHandle), kLockName, 0);
    rmdir(QFile::encodeName(fPath).constData());
}
