/*
 * Manages one folder of the download cache while holding its lock. TryHold gives an entry only
 * when the lock was obtained, and the object keeps that lock for its whole life. Files are named
 * by link index, and the destructor removes an entry that holds none of them.
 */
#include "TQuonCacheEntry.h"

#include "EFileError.h"
#include "Vell.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

const QLatin1StringView kLockFileName = TQuonEntryLock::kLockFileName;
const QString kPartialSuffix = QStringLiteral(".part");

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
    std::unique_ptr<TQuonEntryLock> lock = TQuonEntryLock::TryLock(path);
    // The cleaned path has no trailing separator, so the one added here lets file names be
    // appended directly.
    return lock ? Adopt(new TQuonCacheEntry(path + QDir::separator(), std::move(lock))) : nullptr;
}

TQuonCacheEntry::TQuonCacheEntry(const QString& aPath, std::unique_ptr<TQuonEntryLock> aLock)
    : fPath(aPath)
    , fLock(std::move(aLock))
{ }

TQuonCacheEntry::~TQuonCacheEntry()
{
    // Still held: no other download can be writing into it.
    if (!HoldsFiles(fPath)) {
        // Discard leaves the lock file in place, so the entry stays locked until RemoveEntry takes
        // the rest.
        Discard();
        fLock->RemoveEntry();
    }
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
    // Index 0 gives "1", and its partial file is "1.part".
    return fPath + QString::number(anIndex + 1);
}

QString TQuonCacheEntry::CacheFolderOf(const QString& aPath)
{
    // Two steps up: "/cache/ab/1" gives "/cache".
    return QFileInfo(QFileInfo(aPath).path()).path();
}

void TQuonCacheEntry::Discard()
{
    QDirIterator entries(fPath, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (entry.fileName() == kLockFileName)
            continue;
        // A link to a folder is removed as a link; following it would delete files outside the
        // cache.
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
