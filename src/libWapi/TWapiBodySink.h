#pragma once

#include "YVellData.h"
#include "YWapiBodyFile.h"

#include <QString>
#include <memory>

class QFile;
class TVellDataStream;

// Where the body of one answer goes: into memory, or, for a successful answer to a request with a
// body file path, into a new file of that path. The file is removed again with the sink unless it
// was kept, so that no partial or unwanted file is left.
class TWapiBodySink
{
public:
    // aFilePath empty: every body stays in memory.
    explicit TWapiBodySink(const QString& aFilePath);
    ~TWapiBodySink();
    TWapiBodySink(const TWapiBodySink&) = delete;
    TWapiBodySink& operator=(const TWapiBodySink&) = delete;

    // Whether Choose has been called.
    bool Chosen() const { return fChosen; }
    // Chooses, once, where the body of an answer with aStatusCode goes; a file is created here.
    void Choose(int aStatusCode);
    // Whether the body goes into the file.
    bool ToFile() const { return bool(fFile); }
    void Write(const char* aBuffer, qint64 aSize);
    // Closes the file once the body is complete; a failed write raises EBodyFileError.
    void Finish();
    void Keep() { fKept = true; }

    // The body in memory; empty when it went into the file.
    Ref<YVellData> Content() const { return fContent; }
    // The file that holds the body, or nil.
    Ref<YWapiBodyFile> BodyFile() const;

private:
    void CreateFile();
    void WriteFile(const char* aBuffer, qint64 aSize);
    void WriteContent(const char* aBuffer, qint64 aSize);

    const QString fFilePath;
    const Ref<YVellData> fContent;
    // The content's own stream, at its end.
    TVellDataStream* const fContentStream;
    bool fChosen = false;
    // Created by this sink; open while the body arrives.
    std::unique_ptr<QFile> fFile;
    qint64 fFileSize = 0;
    bool fKept = false;
};
