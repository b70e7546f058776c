#include "TQuonSavedFiles.h"

#include "ECreateDirectoryPathError.h"
#include "EFileError.h"
#include "Environment.h"
#include "QuonFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QChar kSeparator = QDir::separator();

// The path without its last component, exactly as given otherwise; empty when nothing is above it.
QString ParentPath(const QString& aPath)
{
    qsizetype end = aPath.size();
    while (end > 0 && aPath[end - 1] == kSeparator)
        --end;
    const qsizetype separator = aPath.lastIndexOf(kSeparator, end - 1);
    return separator > 0 ? aPath.left(separator) : QString();
}

// The folders of the path that are not there yet, the deepest first.
QStringList MissingFolders(const QString& aPath)
{
    QStringList missing;
    for (QString path = aPath; !path.isEmpty() && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
         path = ParentPath(path))
        missing += path;
    return missing;
}

} // namespace

TQuonSavedFiles::TQuonSavedFiles(std::function<bool()> aCanceled)
    : fCanceled(std::move(aCanceled))
{ }

void TQuonSavedFiles::CreateFolders(const QString& aFolderPath)
{
    const QStringList missing = MissingFolders(aFolderPath);
    const bool created = CreateFolderPath(aFolderPath);
    for (const QString& folder : missing)
        if (QFileInfo(folder).isDir())
            fFolders += folder;
    if (!created)
        throw ECreateDirectoryPathError(QStringLiteral("Cannot create some of the directories in path"));
}

void TQuonSavedFiles::WriteFile(const Ref<YVellData>& aContent, const QString& aPath)
{
    aContent->WriteToFile(aPath, woCreateNew);
    fWritten += aPath;
}

void TQuonSavedFiles::MoveFile(const QString& aSource, const QString& aPath)
{
    const bool copied = RenameNew(aSource, aPath) == qrCopyNeeded;
    if (copied)
        CopyNew(aSource, aPath, fCanceled);
    fMoved += TMoved{aSource, aPath, copied};
    // Renamed, it still has the rights of the download cache.
    if (!copied)
        GiveNewFileRights(aPath);
}

void TQuonSavedFiles::Flush() const
{
    // A new folder is there only once its parent's entry of it is.
    QStringList named = fFolders;
    for (const TMoved& moved : fMoved) {
        // A copy was flushed as it was made.
        if (!moved.Copied)
            FlushFile(moved.Target);
        named += moved.Target;
    }
    QStringList flushed;
    for (const QString& entry : named) {
        const QString path = QDir::cleanPath(entry);
        const QString folder = QFileInfo(path).path();
        if (!flushed.contains(folder)) {
            FlushFolderOf(path);
            flushed += folder;
        }
    }
}

void TQuonSavedFiles::Commit() const
{
    for (const TMoved& moved : fMoved)
        if (moved.Copied)
            QFile::remove(moved.Source);
}

void TQuonSavedFiles::Undo() const
{
    for (const QString& path : fWritten)
        QFile::remove(path);
    // A renamed file that cannot go back stays where it is: it is the only copy. One that goes back
    // is the owner's alone again, as the spool keeps its files.
    for (const TMoved& moved : fMoved)
        if (moved.Copied)
            QFile::remove(moved.Target);
        else
            try {
                if (RenameNew(moved.Target, moved.Source) == qrRenamed)
                    MakeFilePrivate(moved.Source);
            } catch (const EFileError&) { }
    for (const QString& folder : fFolders)
        QDir().rmdir(folder);
}
