#include "QuonFileSystem.h"

#include "EAbort.h"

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

EFileError SystemError(const char* aWhat, const QString& aPath, int anErrorNumber)
{
    return SavedFileError(aWhat, aPath, QString::fromLocal8Bit(std::strerror(anErrorNumber)));
}

// Runs aStep (fsync, fchmod) on what is at aPath, opened for reading with anOpenFlags; raises the
// error of aWhat about aNamed when that fails.
void OnOpened(const QString& aPath, int anOpenFlags, const std::function<int(int aHandle)>& aStep, const char* aWhat,
    const QString& aNamed)
{
    const int handle = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_CLOEXEC | anOpenFlags);
    if (handle < 0 || aStep(handle) != 0) {
        const int error = errno;
        if (handle >= 0)
            ::close(handle);
        throw SystemError(aWhat, aNamed, error);
    }
    ::close(handle);
}

// How much one step of a copy moves: a cancel is seen between two steps.
constexpr size_t kCopyStepBytes = 4 << 20;

// 0666 less the process's file creation mask, which is read, not set to learn it, as meanwhile the
// files that other threads create would get the wrong mode.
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

// Gives what is at aPath aMode, never through a symbolic link.
void SetMode(const QString& aPath, mode_t aMode)
{
    OnOpened(
        aPath, O_NOFOLLOW, [aMode](int aHandle) { return ::fchmod(aHandle, aMode); }, "set the mode of", aPath);
}

} // namespace

TQuonRenamed RenameNew(const QString& aSource, const QString& aTarget)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(aSource).constData(), AT_FDCWD, QFile::encodeName(aTarget).constData(),
            RENAME_NOREPLACE)
        == 0)
        return qrRenamed;
    if (errno == EXDEV || errno == EINVAL)
        return qrCopyNeeded;
    throw SystemError("create", aTarget, errno);
}

void GiveNewFileRights(const QString& aPath)
{
    SetMode(aPath, NewFileMode());
}

void MakeFilePrivate(const QString& aPath)
{
    SetMode(aPath, S_IRUSR | S_IWUSR);
}

void FlushFolderOf(const QString& aPath)
{
    OnOpened(QFileInfo(aPath).path(), O_DIRECTORY, ::fsync, "flush the folder of", aPath);
}

void FlushFile(const QString& aPath)
{
    OnOpened(aPath, O_NOFOLLOW, ::fsync, "flush", aPath);
}

// Copied by the kernel.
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
    if (::fchmod(target.handle(), NewFileMode()) != 0 || ::fsync(target.handle()) != 0) {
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

QString MakePrivateFolder(const QString& aPath)
{
    const QByteArray name = QFile::encodeName(aPath);
    if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Opened, not looked up: a symbolic link put there is refused, not followed.
    const int handle = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat status = {};
    const bool own = fstat(handle, &status) == 0 && status.st_uid == getuid();
    const bool private_ = own && fchmod(handle, 0700) == 0;
    close(handle);
    return private_ ? QString() : QStringLiteral("The folder is not the user's own.");
}
