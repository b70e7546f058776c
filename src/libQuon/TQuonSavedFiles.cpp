#include "TQuonSavedFiles.h"

#include "EAbort.h"
#include "ECreateDirectoryPathError.h"
#include "EFileError.h"
#include "Environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/sendfile.h>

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

EFileError SystemError(const char* aWhat, const QString& aPath, int anErrorNumber)
{
    return EFileError(QStringLiteral("Cannot %1 file \"%2\". %3")
                          .arg(QString::fromLatin1(aWhat), QDir::toNativeSeparators(aPath),
                              QString::fromLocal8Bit(std::strerror(anErrorNumber))));
}

// Renames without replacing an entry at aTarget; the error number, 0 on success.
int RenameNew(const QString& aSource, const QString& aTarget)
{
    const int result = ::renameat2(AT_FDCWD, QFile::encodeName(aSource).constData(), AT_FDCWD,
        QFile::encodeName(aTarget).constData(), RENAME_NOREPLACE);
    return result == 0 ? 0 : errno;
}

// How much one step of a copy moves: a cancel is seen between two steps.
constexpr size_t kCopyStepBytes = 4 << 20;

// A new file at aTarget with the bytes of aSource, copied by the kernel. When aCanceled holds after
// a step, the partial copy goes and EAbort is raised.
void CopyNew(const QString& aSource, const QString& aTarget, const std::function<bool()>& aCanceled)
{
    QFile source(aSource);
    if (!source.open(QIODevice::ReadOnly))
        throw EFileError::CannotOpen(source);
    QFile target(aTarget);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw EFileError::CannotCreate(target);
    for (;;) {
        const ssize_t copied = ::sendfile(target.handle(), source.handle(), nullptr, kCopyStepBytes);
        if (copied == 0)
            break;
        if (copied < 0 && errno != EINTR) {
            const int error = errno;
            target.remove();
            throw SystemError("write", aTarget, error);
        }
        if (aCanceled && aCanceled()) {
            target.remove();
            throw EAbort();
        }
    }
    // A network file system may tell a failed write only now.
    target.close();
    if (target.error() != QFileDevice::NoError) {
        const EFileError error = EFileError::CannotWrite(target);
        target.remove();
        throw error;
    }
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
    const int error = RenameNew(aSource, aPath);
    // Another file system, or one that cannot rename without replacing.
    const bool copied = error == EXDEV || error == EINVAL;
    if (error != 0 && !copied)
        throw SystemError("create", aPath, error);
    if (copied)
        CopyNew(aSource, aPath, fCanceled);
    fMoved += TMoved{aSource, aPath, copied};
}

void TQuonSavedFiles::Commit()
{
    for (const TMoved& moved : fMoved)
        if (moved.Copied)
            QFile::remove(moved.Source);
}

void TQuonSavedFiles::Undo() const
{
    for (const QString& path : fWritten)
        QFile::remove(path);
    // A renamed file that cannot go back stays where it is: it is the only copy.
    for (const TMoved& moved : fMoved)
        if (moved.Copied)
            QFile::remove(moved.Target);
        else
            RenameNew(moved.Target, moved.Source);
    for (const QString& folder : fFolders)
        QDir().rmdir(folder);
}
