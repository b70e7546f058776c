#include "QuonFileSystem.h"

#include "EAbort.h"
#include "QuonStandIns.h"
#include "VellNativePath.h"

#include <QFileInfo>

#include <windows.h>

namespace {

EFileError SystemError(const char* aWhat, const QString& aPath, DWORD anError)
{
    return SavedFileError(aWhat, aPath, qt_error_string(int(anError)));
}

// Asks the copy's caller between two chunks whether to go on.
DWORD CALLBACK CopyProgress(
    LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE, LPVOID aCanceled)
{
    const auto& canceled = *static_cast<const std::function<bool()>*>(aCanceled);
    return canceled && canceled() ? PROGRESS_CANCEL : PROGRESS_CONTINUE;
}

// Flushes the file at aPath to the disk, never through a link: the system's error, ERROR_SUCCESS when
// flushed. Shared, as a virus scanner or Explorer may already be reading the new file.
DWORD FlushToDisk(const QString& aPath)
{
    const HANDLE file = CreateFileW(NativePath(aPath).c_str(), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    const DWORD error = FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    return error;
}

} // namespace

// Written through: the new name is on the disk when the call returns.
TQuonRenamed RenameNew(const QString& aSource, const QString& aTarget)
{
    if (MoveFileExW(NativePath(aSource).c_str(), NativePath(aTarget).c_str(), MOVEFILE_WRITE_THROUGH))
        return qrRenamed;
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_SAME_DEVICE)
        return qrCopyNeeded;
    throw SystemError("create", aTarget, error);
}

// The file keeps no rights of its own: an empty list that is not protected takes those that its folder
// hands down, as a new file there would have. A renamed file keeps those it had until then.
void GiveNewFileRights(const QString& aPath)
{
    std::wstring path = NativePath(aPath);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throw SystemError("set the rights of", aPath, GetLastError());
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        throw SystemError("set the rights of", aPath, ERROR_CANT_ACCESS_FILE);
    ACL empty{};
    InitializeAcl(&empty, sizeof empty, ACL_REVISION);
    const DWORD error
        = SetFileRights(path.data(), DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, &empty);
    if (error != ERROR_SUCCESS)
        throw SystemError("set the rights of", aPath, error);
}

// The download cache's folder hands down the user's own rights.
void MakeFilePrivate(const QString& aPath)
{
    GiveNewFileRights(aPath);
}

// The renames were written through, and a copy is flushed as it is made.
void FlushFolderOf(const QString&) { }

// A rename writes the name through, not the bytes.
void FlushFile(const QString& aPath)
{
    const DWORD error = FlushToDisk(aPath);
    if (error != ERROR_SUCCESS)
        throw SystemError("flush", aPath, error);
}

// Copied by the system, which never follows a link at aSource and never writes over an entry at aTarget.
// The copy takes the rights that the target's folder hands down.
void CopyNew(const QString& aSource, const QString& aTarget, const std::function<bool()>& aCanceled)
{
    BOOL cancel = FALSE;
    if (!CopyFileExW(NativePath(aSource).c_str(), NativePath(aTarget).c_str(), &CopyProgress,
            const_cast<std::function<bool()>*>(&aCanceled), &cancel,
            COPY_FILE_FAIL_IF_EXISTS | COPY_FILE_COPY_SYMLINK)) {
        const DWORD error = GetLastError();
        // The system removes what it copied of a canceled or failed copy.
        if (error == ERROR_REQUEST_ABORTED)
            throw EAbort();
        throw SystemError("create", aTarget, error);
    }
    // A cancel that came as the last chunk went, or where the system does not ask between chunks.
    if (aCanceled && aCanceled()) {
        DeleteFileW(NativePath(aTarget).c_str());
        throw EAbort();
    }
    const DWORD error = FlushToDisk(aTarget);
    if (error != ERROR_SUCCESS) {
        DeleteFileW(NativePath(aTarget).c_str());
        throw SystemError("write", aTarget, error);
    }
}

// The folder is below the user's own application data, whose rights it takes.
QString MakePrivateFolder(const QString& aPath)
{
    const std::wstring path = NativePath(aPath);
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return qt_error_string(int(GetLastError()));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return qt_error_string(int(GetLastError()));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return QStringLiteral("The folder is not the user's own.");
    return {};
}
