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

const QString kLockFileName = QStringLiteral(".lock");
const QString kPartialSuffix = QStringLiteral(".part");

EFileError EntryError(const char* aWhat, const QString& aPath)
{
    return EFileError(QStringLiteral("Cannot %1 \"%2\". %3")
                          .arg(QString::fromLatin1(aWhat), QDir::toNativeSeparators(aPath),
                              QString::fromLocal8Bit(std::strerror(errno))));
}

// Whether the open file aHandle is still the one at aPath: a holder that removed the entry unlinks
// the lock file before it lets go of it.
bool IsAtPath(int aHandle, const QString& aPath)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(aHandle, &opened) == 0 && lstat(QFile::encodeName(aPath).constData(), &named) == 0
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
    const QString lockPath = path + QDir::separator() + kLockFileName;
    for (;;) {
        if (mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
            throw EntryError("create folder", path);
        const int handle = open(
            QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (handle < 0) {
            // The entry went between the two steps: make it again.
            if (errno == ENOENT)
                continue;
            throw EntryError("open", lockPath);
        }
        if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            close(handle);
            if (held)
                return nullptr;
            throw EntryError("lock", lockPath);
        }
        if (IsAtPath(handle, lockPath)) {
            // Its age counts from its last use.
            utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
            return Adopt(new TQuonCacheEntry(path + QDir::separator(), handle));
        }
        close(handle);
    }
}

TQuonCacheEntry::TQuonCacheEntry(const QString& aPath, int aLockHandle)
    : fPath(aPath)
    , fLockHandle(aLockHandle)
{ }

TQuonCacheEntry::~TQuonCacheEntry()
{
    // Still held: no other download can be writing into it.
    if (!HoldsFiles(fPath)) {
        QFile::remove(fPath + kLockFileName);
        QDir(fPath).removeRecursively();
    }
    close(fLockHandle);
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
