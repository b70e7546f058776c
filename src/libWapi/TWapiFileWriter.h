#pragma once

#include "WapiCallExceptions.h"

#include <QByteArray>
#include <QString>

// A file written by a web call, never reached through a symbolic link.
class TWapiFileWriter
{
public:
    enum TOpening {
        // A new file only, with the process's usual rights: whatever is at the path is not the
        // call's to overwrite.
        foNew,
        // Created owner-only, or emptied.
        foEmptied,
        // Created owner-only, or opened as it is; writing goes on at its end.
        foKept
    };

    // Raises EBodyFileError when the file cannot be opened so.
    TWapiFileWriter(const QString& aPath, TOpening anOpening);
    ~TWapiFileWriter();
    TWapiFileWriter(const TWapiFileWriter&) = delete;
    TWapiFileWriter& operator=(const TWapiFileWriter&) = delete;

    const QString& Path() const { return fPath; }
    // Cuts the file, or lengthens it with zero bytes, to aSize; writing goes on there.
    void Resize(qint64 aSize);
    void Write(const char* aBuffer, qint64 aSize);
    // Raises EBodyFileError when what was written could not be stored.
    void Close();

    // The size of the regular file at aPath; -1 when there is nothing. Anything else there, a
    // symbolic link or a folder among it, raises EBodyFileError.
    static qint64 RegularFileSize(const QString& aPath);
    // The first aSize bytes at most of the regular file at aPath, not reached through a symbolic link;
    // EBodyFileError when it cannot be read.
    static QByteArray ReadStart(const QString& aPath, qint64 aSize);
    // Removes the file at aPath; nothing there is no error, one that stays raises EBodyFileError.
    static void Remove(const QString& aPath);
    // "Cannot <aWhat> file "<aPath>". <the system's reason>", anErrorNumber being the system's number
    // of the error (errno, or the last error of Windows).
    static EBodyFileError Error(const char* aWhat, const QString& aPath, int anErrorNumber);

private:
    const QString fPath;
    // The system's handle of the open file (a descriptor, or a HANDLE of Windows); -1 when closed.
    qintptr fHandle = -1;
};
