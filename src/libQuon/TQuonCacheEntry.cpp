#include "TQuonCacheEntry.h"

#include "EFileError.h"
#include "Vell.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QLatin1StringView kLockFileName(".lock");
const QString kPartialSuffix = QStringLiteral(".part");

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
    return fstat(aHandle, &opened) == 0
        && fstatat(aFolderHandle, kLockFileName.data(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Files of links, complete or partial; the lock and the validators of partial files do not count.
bool HoldsFiles(const QString& aPath)
{
    QDirIterator entries(aPath, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString name = entries.nextFileInfo().fileName();
        if (name != kLockFileName && !name.endsWith(QStringLiteral(".validator")))
            return true;
    }
    return false;
}

} // namespace

Ref<TQuonCacheEntry> TQuonCacheEntry::TryHold(const QString& aPath)
{
    const QString path = QDir::cleanPath(aPath);
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            throw EntryError("create folder", path);
        // A symbolic link or anything but a folder there is refused, never followed.
        const int folder = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            // The entry went between the two steps: make it again.
            if (errno == ENOENT)
                continue;
            throw EntryError("open folder", path);
        }
        const int handle
            = openat(folder, kLockFileName.data(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (handle < 0) {
            const int error = errno;
            close(folder);
            // The entry went meanwhile.
            if (error == ENOENT)
                continue;
            throw EntryError("open", path + QDir::separator() + kLockFileName, error);
        }
        if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(handle);
            close(folder);
            if (error == EWOULDBLOCK)
                return nullptr;
            throw EntryError("lock", path + QDir::separator() + kLockFileName, error);
        }
        if (IsLockOf(handle, folder)) {
            // Its age counts from its last use.
            futimens(folder, nullptr);
            return Adopt(new TQuonCacheEntry(path + QDir::separator(), folder, handle));
        }
        close(handle);
        close(folder);
    }
}

TQuonCacheEntry::TQuonCacheEntry(const QString& aPath, int aFolderHandle, int aLockHandle)
    : fPath(aPath)
    , fFolderHandle(aFolderHandle)
    , fLockHandle(aLockHandle)
{ }

TQuonCacheEntry::~TQuonCacheEntry()
{
    // Still held: no other download can be writing into it. The lock file goes last, and the folder
    // only when empty: one who made a new lock file there meanwhile holds the entry, which stays.
    if (!HoldsFiles(fPath)) {
        Discard();
        unlinkat(fFolderHandle, kLockFileName.data(), 0);
        rmdir(QFile::encodeName(QDir::cleanPath(fPath)).constData());
    }
    close(fLockHandle);
    close(fFolderHandle);
}

QString TQuonCacheEntry::Path() const
{
    return fPath;
}

QString TQuonCacheEntry::PartialFilePath(int anIndex) const
{
    return CompleteFilePath(anIndex) + kPartialSuffix;
}

QString TQuonCacheEntry::CompleteFilePath(int anIndex) const
{
    VELL_ASSERT(anIndex >= 0);
    return fPath + QString::number(anIndex + 1);
}

QString TQuonCacheEntry::CacheFolderOf(const QString& aPath)
{
    return QFileInfo(QFileInfo(aPath).path()).path();
}

void TQuonCacheEntry::Discard()
{
    QDirIterator entries(fPath, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (entry.fileName() == kLockFileName)
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

QString TQuonCacheEntry::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Path=\"%s\""), {fPath});
}
