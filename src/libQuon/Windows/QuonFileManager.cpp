#include "QuonFileManager.h"

#include <QDir>

#include <objbase.h>
#include <shlobj.h>

// The shell opens a window of the folder.
void AskFileManagerToShow(const QUrl& aFolderUrl, const std::function<void(bool anAnswered)>& anOnAnswer)
{
    const std::wstring path = QDir::toNativeSeparators(aFolderUrl.toLocalFile()).toStdWString();
    // Qt has initialised COM on the main thread already; this only counts.
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    bool shown = false;
    if (PIDLIST_ABSOLUTE folder = ILCreateFromPathW(path.c_str())) {
        shown = SUCCEEDED(SHOpenFolderAndSelectItems(folder, 0, nullptr, 0));
        ILFree(folder);
    }
    if (SUCCEEDED(initialised))
        CoUninitialize();
    anOnAnswer(shown);
}
