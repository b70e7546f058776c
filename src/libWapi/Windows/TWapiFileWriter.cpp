/*
 * Writes, resizes, inspects and removes files through the Win32 API, reporting failures as
 * exceptions. The constructor opens the file as new, emptied or kept, Write and Resize work on
 * that handle, and Close gives it up. The static methods take a path and need no open writer.
 * Links and other reparse points are not followed when a file is opened.
 */
#include "TWapiFileWriter.h"

#include "VellNativePath.h"

#include <QDir>

#include <algorithm>
#include <utility>
#include <windows.h>

namespace {

int LastError()
{
    return int(GetLastError());
}

HANDLE HandleOf(qintptr aHandle)
{
    // fHandle keeps the handle as an integer. Its -1 for "none" is the same value as
    // INVALID_HANDLE_VALUE.
    return reinterpret_cast<HANDLE>(aHandle);
}

DWORD DispositionOf(TWapiFileWriter::TOpening anOpening)
{
    switch (anOpening) {
    case TWapiFileWriter::foNew:
        return CREATE_NEW;
    case TWapiFileWriter::foEmptied:
        return CREATE_ALWAYS;
    case TWapiFileWriter::foKept:
        return OPEN_ALWAYS;
    }
    // Reached only by a value outside the enumeration; CREATE_NEW leaves an existing file
    // untouched.
    return CREATE_NEW;
}

// The file at aPath itself, never what a reparse point (a symbolic link, a junction) leads to.
HANDLE OpenOwn(const QString& aPath, DWORD anAccess, DWORD aDisposition)
{
    // Others may read, rename or delete the file meanwhile but not open it for writing. ReadStart
    // shares no write access either, so it fails while a writer still holds the file.
    return CreateFileW(NativePath(aPath).c_str(), anAccess, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
        aDisposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

} // namespace

TWapiFileWriter::TWapiFileWriter(const QString& aPath, TOpening anOpening)
    : fPath(aPath)
{
    // Called for its exception: anything but a regular file is refused before it could be emptied
    // or extended, while a missing file passes. foNew needs no such test, since CREATE_NEW fails
    // when the name exists.
    if (anOpening != foNew)
        RegularFileSize(aPath);
    const HANDLE handle = OpenOwn(aPath, GENERIC_WRITE, DispositionOf(anOpening));
    if (handle == INVALID_HANDLE_VALUE)
        throw Error("create", aPath, LastError());
    fHandle = reinterpret_cast<qintptr>(handle);
    LARGE_INTEGER end{};
    // A kept file opens at its start; moving to the end makes Write append instead of overwriting.
    if (anOpening == foKept && !SetFilePointerEx(handle, end, nullptr, FILE_END))
        throw Error("write", aPath, LastError());
}

TWapiFileWriter::~TWapiFileWriter()
{
    if (fHandle != -1)
        CloseHandle(HandleOf(fHandle));
}

void TWapiFileWriter::Resize(qint64 aSize)
{
    // The position stays at the new end: after a cut from 100 to 40 bytes the next Write goes on
    // at offset 40.
    LARGE_INTEGER position{};
    position.QuadPart = aSize;
    if (!SetFilePointerEx(HandleOf(fHandle), position, nullptr, FILE_BEGIN) || !SetEndOfFile(HandleOf(fHandle)))
        throw Error("write", fPath, LastError());
}

void TWapiFileWriter::Write(const char* aBuffer, qint64 aSize)
{
    for (qint64 written = 0; written < aSize;) {
        // WriteFile takes a 32-bit count, so large buffers go in portions of at most 1 GiB; 2.5
        // GiB need at least three.
        const DWORD portion = DWORD(std::min<qint64>(aSize - written, 1 << 30));
        DWORD step = 0;
        if (!WriteFile(HandleOf(fHandle), aBuffer + written, portion, &step, nullptr))
            throw Error("write", fPath, LastError());
        // A success that wrote nothing would keep the loop running for ever, so it is reported as
        // a full disk.
        if (step == 0)
            throw Error("write", fPath, ERROR_DISK_FULL);
        written += step;
    }
}

void TWapiFileWriter::Close()
{
    // The member is cleared before closing, so neither a second Close nor the destructor closes
    // the handle again, even after a failure. Unlike the destructor, Close reports that failure.
    const qintptr handle = std::exchange(fHandle, -1);
    if (handle != -1 && !CloseHandle(HandleOf(handle)))
        throw Error("write", fPath, LastError());
}

qint64 TWapiFileWriter::RegularFileSize(const QString& aPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(NativePath(aPath).c_str(), GetFileExInfoStandard, &data)) {
        const int error = LastError();
        // A missing file gives -1, which sets it apart from an empty one with size 0.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return -1;
        throw Error("open", aPath, error);
    }
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        throw EBodyFileError(
            QStringLiteral("Cannot open file \"%1\". It is not a regular file").arg(QDir::toNativeSeparators(aPath)));
    // Joins the two 32-bit halves: high 1 and low 5 make 4294967301.
    return (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

QByteArray TWapiFileWriter::ReadStart(const QString& aPath, qint64 aSize)
{
    const HANDLE handle = OpenOwn(aPath, GENERIC_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE)
        throw Error("open", aPath, LastError());
    QByteArray bytes(aSize, Qt::Uninitialized);
    DWORD read = 0;
    const bool done = ReadFile(handle, bytes.data(), DWORD(aSize), &read, nullptr);
    // Fetched before CloseHandle, which may replace the thread's last error.
    const int readError = LastError();
    CloseHandle(handle);
    if (!done)
        throw Error("read", aPath, readError);
    // A file shorter than aSize gives fewer bytes; the uninitialized rest of the buffer is cut
    // off.
    return bytes.left(qsizetype(read));
}

void TWapiFileWriter::Remove(const QString& aPath)
{
    if (DeleteFileW(NativePath(aPath).c_str()))
        return;
    // A file that is already gone counts as removed.
    const int error = LastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        throw Error("remove", aPath, error);
}
