/*
 * Keeps a body's validator text in a companion file beside the body file. Reading, writing and
 * removing derive its path through PathOf, so they agree on the place.
 */
#include "TWapiValidatorFile.h"

#include "TWapiFileWriter.h"

#include <QByteArray>

namespace {

// Far more than any ETag or date; a longer file is no validator of this program.
constexpr qint64 kValidatorSizeMax = 4096;

} // namespace

QString TWapiValidatorFile::PathOf(const QString& aBodyFilePath)
{
    // Appended, not swapped for the extension: "a.bin" and "a.txt" get separate files.
    return aBodyFilePath + QStringLiteral(".validator");
}

QString TWapiValidatorFile::Read(const QString& aBodyFilePath)
{
    const QString path = PathOf(aBodyFilePath);
    const qint64 size = TWapiFileWriter::RegularFileSize(path);
    if (size <= 0 || size > kValidatorSizeMax)
        return {};
    return QString::fromLatin1(TWapiFileWriter::ReadStart(path, size)).trimmed();
}

void TWapiValidatorFile::Write(const QString& aBodyFilePath, const QString& aValidator)
{
    // Removing the file keeps an earlier body's validator from being read for this one.
    if (aValidator.isEmpty()) {
        Remove(aBodyFilePath);
        return;
    }
    // Latin-1 matches the decoding in Read.
    const QByteArray bytes = aValidator.toLatin1();
    TWapiFileWriter file(PathOf(aBodyFilePath), TWapiFileWriter::foEmptied);
    file.Write(bytes.constData(), bytes.size());
    file.Close();
}

void TWapiValidatorFile::Remove(const QString& aBodyFilePath)
{
    TWapiFileWriter::Remove(PathOf(aBodyFilePath));
}
