/*
 * Wraps POSIX file calls so that each returns an empty string on success and otherwise the
 * system's description of errno.
 */
#include "VellFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Reason(int anErrorNumber)
{
    return QString::fromLocal8Bit(std::strerror(anErrorNumber));
}

} // namespace

QString FlushFileToDisk(QFile& aFile)
{
    // fsync covers only what has reached the descriptor; data still in the QFile's own buffer must
    // be flushed before this call.
    return ::fsync(aFile.handle()) == 0 ? QString() : Reason(errno);
}

QString RenameOver(const QString& aFromPath, const QString& aToPath)
{
    // rename replaces an existing target file in one step, but fails across file systems.
    return std::rename(QFile::encodeName(aFromPath).constData(), QFile::encodeName(aToPath).constData()) == 0
        ? QString()
        : Reason(errno);
}

QString CreateNewFolder(const QString& aPath)
{
    return ::mkdir(QFile::encodeName(aPath).constData(), S_IRWXU) == 0 ? QString() : Reason(errno);
}

QString CreateNewFile(const QString& aPath)
{
    // O_EXCL makes the call fail when the path exists, so an existing file is never opened or
    // truncated; only the owner may read and write the new one.
    const int handle
        = ::open(QFile::encodeName(aPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (handle < 0)
        return Reason(errno);
    ::close(handle);
    return {};
}
