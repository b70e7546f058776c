#pragma once

#include "TWapiFileWriter.h"
#include "TWapiResponseHead.h"
#include "YVellData.h"
#include "YWapiBodyFile.h"

#include <QString>
#include <memory>

class TVellDataStream;

// Where the body of one answer goes: into memory, or, for a successful answer to a request with a
// body file path, into that file.
//
// Without resuming, the file is new and removed again with the sink unless it was kept, so that no
// partial or unwanted file is left. A resumable file may hold the first part of the body already:
// a partial answer that starts at its end continues it, a whole answer begins it again; whatever
// arrived stays, and the validator of the answer that began it is kept beside it.
//
// With the size the whole body must have, an answer whose head tells another is not taken, and the
// file never grows beyond it: a body that would pass it is taken up to it and stopped.
class TWapiBodySink
{
public:
    // aFilePath empty: every body stays in memory. A resumable file's size and validator are read
    // here; anything at the path that is not a regular file raises EBodyFileError. aSize: the whole
    // body's, -1 when unknown.
    TWapiBodySink(const QString& aFilePath, bool aResumable, qint64 aSize = -1);
    ~TWapiBodySink();
    TWapiBodySink(const TWapiBodySink&) = delete;
    TWapiBodySink& operator=(const TWapiBodySink&) = delete;

    // Where a resumable file goes on, 0 when it begins (again): a file without validator is never
    // continued.
    qint64 Offset() const { return fOffset; }
    // The validator that a range request must still match; empty when Offset is 0.
    const QString& Validator() const { return fValidator; }

    // Whether Choose has been called.
    bool Chosen() const { return fChosen; }
    // Chooses, once, where the body of the answer with aHead goes; the file is opened here.
    void Choose(const TWapiResponseHead& aHead);
    // Whether the body stays in memory.
    bool InMemory() const { return fChosen && !fFile && !fRefused; }
    // A partial answer that does not continue the resumable file: its body is not taken, the file
    // was emptied and its validator removed.
    bool Refused() const { return fRefused; }
    // The answer would have made the file other than the body's size: its head told another size
    // (nothing taken, the file as it was), or its body went on past the size (taken up to it).
    bool Oversized() const { return fOversized; }
    // False once the body passed the size: the transfer stops.
    bool Write(const char* aBuffer, qint64 aSize);
    // Closes the file once the body is complete; a failed write raises EBodyFileError.
    void Finish();
    void Keep() { fKept = true; }

    // The body in memory; empty when it went into the file.
    Ref<YVellData> Content() const { return fContent; }
    // The file that holds the body, with its whole size, or nil.
    Ref<YWapiBodyFile> BodyFile() const;
    // Where this answer's bytes begin in the file: the offset when it continues the file, else 0.
    qint64 FileStart() const { return fFileStart; }
    // The body bytes of this answer, in memory or in the file.
    qint64 ReceivedSize() const;

private:
    void ChooseResumable(const TWapiResponseHead& aHead);
    // Whether the head of a successful answer tells a whole size other than fSize.
    bool TellsOtherSize(const TWapiResponseHead& aHead) const;
    void OpenFile(TWapiFileWriter::TOpening anOpening, qint64 aStart);
    void WriteContent(const char* aBuffer, qint64 aSize);

    const QString fFilePath;
    const bool fResumable;
    const qint64 fSize;
    qint64 fOffset = 0;
    QString fValidator;
    const Ref<YVellData> fContent;
    // The content's own stream, at its end.
    TVellDataStream* const fContentStream;
    bool fChosen = false;
    bool fRefused = false;
    bool fOversized = false;
    // Open while the body arrives.
    std::unique_ptr<TWapiFileWriter> fFile;
    qint64 fFileStart = 0;
    qint64 fFileReceived = 0;
    bool fKept = false;
};
