#include "TWapiBodySink.h"

#include "TVellData.h"
#include "TVellDataStream.h"
#include "TWapiBodyFile.h"
#include "TWapiValidatorFile.h"

#include <QFile>

#include <algorithm>

namespace {

bool IsSuccess(int aStatusCode)
{
    return aStatusCode >= 200 && aStatusCode <= 299;
}

} // namespace

TWapiBodySink::TWapiBodySink(const QString& aFilePath, bool aResumable, qint64 aSize)
    : fFilePath(aFilePath)
    , fResumable(aResumable && !aFilePath.isEmpty())
    , fSize(aSize)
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
    if (!fFilePath.isEmpty() && IsSuccess(aHead.StatusCode) && TellsOtherSize(aHead))
        fOversized = true;
    else if (fResumable)
        ChooseResumable(aHead);
    else if (!fFilePath.isEmpty() && IsSuccess(aHead.StatusCode))
        OpenFile(TWapiFileWriter::foNew, 0);
}

bool TWapiBodySink::TellsOtherSize(const TWapiResponseHead& aHead) const
{
    if (fSize < 0)
        return false;
    if (aHead.StatusCode == 206)
        return aHead.ContentRange
            && (aHead.ContentRange->Last >= fSize || (aHead.ContentRange->Total >= 0 && aHead.ContentRange->Total != fSize));
    const qint64 length = aHead.ContentLength();
    return length >= 0 && length != fSize;
}

// A partial answer is spliced only where the file ends and only to the version of the content that
// began it, which only an answer with the same validator shows; a file is begun by a whole answer
// or by one that starts at its first byte; the validator is that answer's.
void TWapiBodySink::ChooseResumable(const TWapiResponseHead& aHead)
{
    if (aHead.StatusCode == 206) {
        const bool otherVersion = fOffset > 0 && aHead.Validator != fValidator;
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

bool TWapiBodySink::Write(const char* aBuffer, qint64 aSize)
{
    if (!fFile) {
        WriteContent(aBuffer, aSize);
        return true;
    }
    qint64 size = aSize;
    if (fSize >= 0 && size > fSize - fFileStart - fFileReceived) {
        size = std::max(qint64(0), fSize - fFileStart - fFileReceived);
        fOversized = true;
    }
    fFile->Write(aBuffer, size);
    fFileReceived += size;
    return !fOversized;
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
