#include "TWapiBodySink.h"

#include "TVellData.h"
#include "TVellDataStream.h"
#include "TWapiBodyFile.h"
#include "TWapiValidatorFile.h"

#include <QFile>

namespace {

bool IsSuccess(int aStatusCode)
{
    return aStatusCode >= 200 && aStatusCode <= 299;
}

} // namespace

TWapiBodySink::TWapiBodySink(const QString& aFilePath, bool aResumable)
    : fFilePath(aFilePath)
    , fResumable(aResumable && !aFilePath.isEmpty())
    , fContent(TVellData::Create())
    , fContentStream(fContent->Stream())
{
    if (!fResumable)
        return;
    const qint64 size = TWapiFileWriter::RegularFileSize(fFilePath);
    const QString validator = TWapiValidatorFile::Read(fFilePath);
    if (size > 0 && !validator.isEmpty()) {
        fOffset = size;
        fValidator = validator;
    }
}

TWapiBodySink::~TWapiBodySink()
{
    if (fFile && !fKept && !fResumable) {
        fFile.reset();
        QFile::remove(fFilePath);
    }
}

void TWapiBodySink::Choose(const TWapiResponseHead& aHead)
{
    fChosen = true;
    if (fResumable)
        ChooseResumable(aHead);
    else if (!fFilePath.isEmpty() && IsSuccess(aHead.StatusCode))
        OpenFile(TWapiFileWriter::foNew, 0);
}

// A partial answer is spliced only where the file ends and only to the version of the content that
// began it, and a file is begun by a whole answer or by one that starts at its first byte; the
// validator is that answer's.
void TWapiBodySink::ChooseResumable(const TWapiResponseHead& aHead)
{
    if (aHead.StatusCode == 206) {
        const bool otherVersion = fOffset > 0 && !aHead.Validator.isEmpty() && aHead.Validator != fValidator;
        if (!aHead.ContentRange || aHead.ContentRange->First != fOffset || otherVersion) {
            fRefused = true;
            TWapiFileWriter(fFilePath, TWapiFileWriter::foEmptied).Close();
            TWapiValidatorFile::Remove(fFilePath);
            return;
        }
        OpenFile(TWapiFileWriter::foKept, fOffset);
    } else if (IsSuccess(aHead.StatusCode))
        OpenFile(TWapiFileWriter::foEmptied, 0);
    else
        return;
    if (fFileStart == 0)
        TWapiValidatorFile::Write(fFilePath, aHead.Validator);
}

void TWapiBodySink::OpenFile(TWapiFileWriter::TOpening anOpening, qint64 aStart)
{
    auto file = std::make_unique<TWapiFileWriter>(fFilePath, anOpening);
    if (anOpening == TWapiFileWriter::foKept)
        file->Resize(aStart);
    fFile = std::move(file);
    fFileStart = aStart;
}

void TWapiBodySink::Write(const char* aBuffer, qint64 aSize)
{
    if (fFile) {
        fFile->Write(aBuffer, aSize);
        fFileReceived += aSize;
    } else
        WriteContent(aBuffer, aSize);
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
    if (fFile)
        fFile->Close();
}

Ref<YWapiBodyFile> TWapiBodySink::BodyFile() const
{
    return fFile ? TWapiBodyFile::Create(fFilePath, fFileStart + fFileReceived) : nullptr;
}

qint64 TWapiBodySink::ReceivedSize() const
{
    return fFile ? fFileReceived : fContent->Size();
}
