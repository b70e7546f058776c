#include "QuonFileManager.h"

#include "QuonStandIns.h"

#include <QDir>

#include <objbase.h>

// The shell opens a window of the folder itself, as the folder's own verb does (SHOpenFolderAndSelectItems
// would open its parent with the folder selected), and may bring it to the front.
void AskFileManagerToShow(const QUrl& aFolderUrl, const std::function<void(bool anAnswered)>& anOnAnswer)
{
    const std::wstring path = QDir::toNativeSeparators(aFolderUrl.toLocalFile()).toStdWString();
    // Qt has initialised COM on the main thread already; this only counts.
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    AllowSetForegroundWindow(ASFW_ANY);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    const bool shown = ExecuteInShell(&info);
    if (SUCCEEDED(initialised))
        CoUninitialize();
    anOnAnswer(shown);
}
