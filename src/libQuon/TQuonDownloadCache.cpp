#include "TQuonDownloadCache.h"

#include "EFileError.h"
#include "Environment.h"
#include "QuonFileSystem.h"
#include "YQuonFileLink.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

EFileError CacheFolderError(const QString& aReason)
{
    return EFileError(QStringLiteral("Cannot use the download cache \"%1\". %2")
                          .arg(QDir::toNativeSeparators(TQuonDownloadCache::FolderPath()), aReason));
}

// The entry's name: the same product and files give the same name, nothing of the service's text
// reaches the path.
QString EntryName(const QString& aProductKey, const Ref<YQuonFileLinkList>& aLinks)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(aProductKey.toUtf8());
    for (int index = 0; index < aLinks->Count(); ++index) {
        const Ref<YQuonFileLink> link = aLinks->Items(index);
        const Opt<qint64> size = link->Size();
        hash.addData(QByteArrayView("\n"));
        hash.addData(link->FileName().toUtf8());
        hash.addData(QByteArrayView("\n"));
        hash.addData(size.HasValue() ? QByteArray::number(size.Value()) : QByteArray("?"));
    }
    return QString::fromLatin1(hash.result().toHex().left(32));
}

bool IsStale(const QFileInfo& anEntry)
{
    return anEntry.lastModified().addDays(TQuonDownloadCache::kMaxAgeDays) < QDateTime::currentDateTime();
}

} // namespace

QString TQuonDownloadCache::FolderPath()
{
    return FolderPathWithBackslash(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        + QStringLiteral("zbernik") + QDir::separator();
}

void TQuonDownloadCache::MakeFolder()
{
    const QString path = QDir::cleanPath(FolderPath());
    CreateFolderPath(QFileInfo(path).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString reason = MakePrivateFolder(path);
    if (!reason.isEmpty())
        throw CacheFolderError(reason);
}

Ref<TQuonCacheEntry> TQuonDownloadCache::HoldEntry(const QString& aProductKey, const Ref<YQuonFileLinkList>& aLinks)
{
    MakeFolder();
    const QString name = FolderPath() + EntryName(aProductKey, aLinks);
    for (int number = 1; number <= kEntriesPerDownloadMax; ++number)
        if (Ref<TQuonCacheEntry> entry
            = TQuonCacheEntry::TryHold(number == 1 ? name : name + u'-' + QString::number(number)))
            return entry;
    throw CacheFolderError(QStringLiteral("%1 downloads of the same files are under way.").arg(kEntriesPerDownloadMax));
}

QString TQuonDownloadCache::NewInstallationFolderPath()
{
    MakeFolder();
    return NewFolderPath(FolderPath(), {});
}

void TQuonDownloadCache::RemoveStale()
{
    static const QRegularExpression entryName(QStringLiteral("^[0-9a-f]{32}(?:-[0-9]+)?$"));
    static const QRegularExpression installationName(QStringLiteral("^0[0-9]{7}$"));
    QDirIterator folders(FolderPath(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    while (folders.hasNext()) {
        const QFileInfo folder = folders.nextFileInfo();
        if (!IsStale(folder))
            continue;
        if (installationName.match(folder.fileName()).hasMatch()) {
            QDir(folder.filePath()).removeRecursively();
            continue;
        }
        // Held, an entry is another download's; let go of, it goes if nothing is left in it.
        if (entryName.match(folder.fileName()).hasMatch())
            if (const Ref<TQuonCacheEntry> entry = TQuonCacheEntry::TryHold(folder.filePath()))
                entry->Discard();
    }
}
