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
#include <sys/stat.h>
#include <unistd.h>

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

// The mode of a new file of the user: 0666 less the process's file creation mask, which is read, not
// set to learn it, as meanwhile the files that other threads create would get the wrong mode.
mode_t NewFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool valid = false;
                const uint mask = line.mid(6).trimmed().toUInt(&valid, 8);
                if (valid)
                    return 0666 & ~mask;
            }
    // Unknown: the owner's alone, as in the cache.
    return S_IRUSR | S_IWUSR;
}

// Gives the file at aPath, never through a symbolic link, aMode.
void SetMode(const QString& aPath, mode_t aMode)
{
    const int handle = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0 || ::fchmod(handle, aMode) != 0) {
        const int error = errno;
        if (handle >= 0)
            ::close(handle);
        throw SystemError("set the mode of", aPath, error);
    }
    ::close(handle);
}

// Flushes the names in the folder of aPath to the disk.
void FlushFolderOf(const QString& aPath)
{
    const int handle
        = ::open(QFile::encodeName(QFileInfo(aPath).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 || ::fsync(handle) != 0) {
        const int error = errno;
        if (handle >= 0)
            ::close(handle);
        throw SystemError("flush the folder of", aPath, error);
    }
    ::close(handle);
}

// How much one step of a copy moves: a cancel is seen between two steps.
constexpr size_t kCopyStepBytes = 4 << 20;

// A new file of aMode at aTarget with the bytes of aSource, copied by the kernel and flushed to the
// disk. When aCanceled holds after a step, the partial copy goes and EAbort is raised.
void CopyNew(const QString& aSource, const QString& aTarget, mode_t aMode, const std::function<bool()>& aCanceled)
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
    if (::fchmod(target.handle(), aMode) != 0 || ::fsync(target.handle()) != 0) {
        const int error = errno;
        target.remove();
        throw SystemError("write", aTarget, error);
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
    , fFileMode(NewFileMode())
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
        CopyNew(aSource, aPath, fFileMode, fCanceled);
    fMoved += TMoved{aSource, aPath, copied};
    // Renamed, it still has the owner-only mode of the spool.
    if (!copied)
        SetMode(aPath, fFileMode);
}

void TQuonSavedFiles::Commit()
{
    // The names of the renamed files and copies are on the disk before the spooled originals go.
    QStringList flushed;
    for (const TMoved& moved : fMoved) {
        const QString folder = QFileInfo(moved.Target).path();
        if (!flushed.contains(folder)) {
            FlushFolderOf(moved.Target);
            flushed += folder;
        }
    }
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
        else if (RenameNew(moved.Target, moved.Source) == 0)
            ::chmod(QFile::encodeName(moved.Source).constData(), S_IRUSR | S_IWUSR);
    for (const QString& folder : fFolders)
        QDir().rmdir(folder);
}
