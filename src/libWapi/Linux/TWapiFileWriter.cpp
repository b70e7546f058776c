/*
 * Wraps one POSIX file descriptor: the constructor opens it in the mode asked for, Write and
 * Resize act on it, and Close gives it up. The destructor also closes a descriptor still open, but
 * drops a failure there, so a caller that must know whether the data was stored calls Close. The
 * static functions need no writer and work on a path alone.
 */
#include "TWapiFileWriter.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int FlagsOf(TWapiFileWriter::TOpening anOpening)
{
    const int always = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    switch (anOpening) {
    case TWapiFileWriter::foNew:
        return always | O_EXCL;
    case TWapiFileWriter::foEmptied:
        return always | O_TRUNC;
    case TWapiFileWriter::foKept:
        // Appending puts each write at the current end of the file, so after Resize(100) the next
        // byte lands at offset 100 without a seek.
        return always | O_APPEND;
    }
    return always | O_EXCL;
}

} // namespace

TWapiFileWriter::TWapiFileWriter(const QString& aPath, TOpening anOpening)
    : fPath(aPath)
{
    // A file that already exists is checked first, as O_NOFOLLOW lets a link in the folder path pass.
    if (anOpening != foNew)
        RegularFileSize(aPath);
    // The umask still narrows 0666. These rights count only when open creates the file; an
    // existing one keeps its own.
    const mode_t rights = anOpening == foNew ? 0666 : 0600;
    fHandle = ::open(QFile::encodeName(aPath).constData(), FlagsOf(anOpening), rights);
    if (fHandle < 0)
        throw Error("create", aPath, errno);
}

TWapiFileWriter::~TWapiFileWriter()
{
    if (fHandle >= 0)
        ::close(int(fHandle));
}

void TWapiFileWriter::Resize(qint64 aSize)
{
    if (::ftruncate(int(fHandle), off_t(aSize)) != 0)
        throw Error("write", fPath, errno);
}

// A write that stops short (the disk filled up meanwhile) gives no reason; writing the rest again
// gives it.
void TWapiFileWriter::Write(const char* aBuffer, qint64 aSize)
{
    // If 6 of 10 bytes are taken, the next call offers the remaining 4 from offset 6.
    for (qint64 written = 0; written < aSize;) {
        const ssize_t step = ::write(int(fHandle), aBuffer + written, size_t(aSize - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            throw Error("write", fPath, step < 0 ? errno : ENOSPC);
        written += step;
    }
}

void TWapiFileWriter::Close()
{
    // Forgotten before it is closed: even after a failed close, neither a second Close nor the
    // destructor closes a number that may already belong to another file.
    const int descriptor = int(std::exchange(fHandle, -1));
    if (descriptor >= 0 && ::close(descriptor) != 0)
        throw Error("write", fPath, errno);
}

qint64 TWapiFileWriter::RegularFileSize(const QString& aPath)
{
    struct stat status { };
    if (::lstat(QFile::encodeName(aPath).constData(), &status) != 0) {
        // -1 tells a missing file from an empty one, which gives 0.
        if (errno == ENOENT)
            return -1;
        throw Error("open", aPath, errno);
    }
    if (!S_ISREG(status.st_mode))
        throw EBodyFileError(
            QStringLiteral("Cannot open file \"%1\". It is not a regular file").arg(QDir::toNativeSeparators(aPath)));
    return qint64(status.st_size);
}

QByteArray TWapiFileWriter::ReadStart(const QString& aPath, qint64 aSize)
{
    const int descriptor = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        throw Error("open", aPath, errno);
    QByteArray bytes(aSize, Qt::Uninitialized);
    const ssize_t read = ::read(descriptor, bytes.data(), size_t(aSize));
    // Saved at once, because close may overwrite errno.
    const int readError = errno;
    ::close(descriptor);
    if (read < 0)
        throw Error("read", aPath, readError);
    return bytes.left(read);
}

void TWapiFileWriter::Remove(const QString& aPath)
{
    if (::unlink(QFile::encodeName(aPath).constData()) != 0 && errno != ENOENT)
        throw Error("remove", aPath, errno);
}
