#include "TWapiValidatorFile.h"

#include "TWapiFileWriter.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Far more than any ETag or date; a longer file is no validator of this program.
constexpr qint64 kValidatorSizeMax = 4096;

} // namespace

QString TWapiValidatorFile::PathOf(const QString& aBodyFilePath)
{
    return aBodyFilePath + QStringLiteral(".validator");
}

QString TWapiValidatorFile::Read(const QString& aBodyFilePath)
{
    const QString path = PathOf(aBodyFilePath);
    const qint64 size = TWapiFileWriter::RegularFileSize(path);
    if (size <= 0 || size > kValidatorSizeMax)
        return {};
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        throw TWapiFileWriter::Error("open", path, errno);
    QByteArray bytes(size, Qt::Uninitialized);
    const ssize_t read = ::read(descriptor, bytes.data(), size_t(size));
    const int readError = errno;
    ::close(descriptor);
    if (read < 0)
        throw TWapiFileWriter::Error("read", path, readError);
    return QString::fromLatin1(bytes.left(read)).trimmed();
}

void TWapiValidatorFile::Write(const QString& aBodyFilePath, const QString& aValidator)
{
    if (aValidator.isEmpty()) {
        Remove(aBodyFilePath);
        return;
    }
    const QByteArray bytes = aValidator.toLatin1();
    TWapiFileWriter file(PathOf(aBodyFilePath), TWapiFileWriter::foEmptied);
    file.Write(bytes.constData(), bytes.size());
    file.Close();
}

void TWapiValidatorFile::Remove(const QString& aBodyFilePath)
{
    const QString path = PathOf(aBodyFilePath);
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw TWapiFileWriter::Error("remove", path, errno);
}
