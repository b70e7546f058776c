/*
 * Wraps Win32 file calls so that success gives an empty text and failure the system's message for
 * the last error. Paths go through NativePath first, so long absolute ones work.
 */
#include "VellFileSystem.h"

#include "VellNativePath.h"

#include <QDir>

#include <io.h>
#include <windows.h>

namespace {

QString LastReason()
{
    return qt_error_string(int(GetLastError()));
}

} // namespace

QString FlushFileToDisk(QFile& aFile)
{
    // Bytes still in aFile's own buffer are not covered; they need aFile.flush() first.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(aFile.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) ? QString() : LastReason();
}

QString RenameOver(const QString& aFromPath, const QString& aToPath)
{
    return MoveFileExW(NativePath(aFromPath).c_str(), NativePath(aToPath).c_str(),
               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        ? QString()
        : LastReason();
}

QString CreateNewFolder(const QString& aPath)
{
    return CreateDirectoryW(NativePath(aPath).c_str(), nullptr) ? QString() : LastReason();
}

QString CreateNewFile(const QString& aPath)
{
    // CREATE_NEW fails when the path exists, so an existing file is never truncated.
    const HANDLE handle
        = CreateFileW(NativePath(aPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastReason();
    CloseHandle(handle);
    return {};
}
