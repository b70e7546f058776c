#include "TWapiBodySink.h"

#include "EFileError.h"
#include "TVellData.h"
#include "TVellDataStream.h"
#include "TWapiBodyFile.h"
#include "WapiCallExceptions.h"

#include <QFile>

TWapiBodySink::TWapiBodySink(const QString& aFilePath)
    : fFilePath(aFilePath)
    , fContent(TVellData::Create())
    , fContentStream(fContent->Stream())
{ }

TWapiBodySink::~TWapiBodySink()
{
    if (fFile && !fKept) {
        fFile->close();
        fFile->remove();
    }
}

void TWapiBodySink::Choose(int aStatusCode)
{
    fChosen = true;
    if (!fFilePath.isEmpty() && aStatusCode >= 200 && aStatusCode <= 299)
        CreateFile();
}

void TWapiBodySink::CreateFile()
{
    auto file = std::make_unique<QFile>(fFilePath);
    // A new file only: whatever is at the path is not the transfer's to overwrite or remove.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw EBodyFileError(EFileError::CannotCreate(*file).Message());
    fFile = std::move(file);
}

void TWapiBodySink::Write(const char* aBuffer, qint64 aSize)
{
    if (fFile) {
        WriteFile(aBuffer, aSize);
        fFileSize += aSize;
    } else
        WriteContent(aBuffer, aSize);
}

// A write that stops short (the disk filled up meanwhile) leaves QFile without the reason; writing
// the rest again gives it.
void TWapiBodySink::WriteFile(const char* aBuffer, qint64 aSize)
{
    for (qint64 written = 0; written < aSize;) {
        const qint64 step = fFile->write(aBuffer + written, aSize - written);
        if (step <= 0)
            throw EBodyFileError(EFileError::CannotWrite(*fFile).Message());
        written += step;
    }
}

void TWapiBodySink::WriteContent(const char* aBuffer, qint64 aSize)
{
    if (aSize > qint64(fContent->MaxSize()) - fContent->Size())
        throw EVellError(QStringLiteral("The response body exceeds %d bytes"), {fContent->MaxSize()});
    // Writing at the end of the buffer's own stream grows it in place where the system can, instead
    // of moving the whole body whenever it outgrows its allocation.
    fContentStream->write(aBuffer, aSize);
}

void TWapiBodySink::Finish()
{
    if (!fFile)
        return;
    fFile->close();
    if (fFile->error() != QFileDevice::NoError)
        throw EBodyFileError(EFileError::CannotWrite(*fFile).Message());
}

Ref<YWapiBodyFile> TWapiBodySink::BodyFile() const
{
    return fFile ? TWapiBodyFile::Create(fFile->fileName(), fFileSize) : nullptr;
}
