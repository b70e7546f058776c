#include "TWizardStartFileOpener.h"

#include "Coop.h"
#include "QuonStandIns.h"
#include "TVellLog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include <memory>

#include <objbase.h>

namespace {

// The user who answers No to the elevation prompt cancels the start.
TStartFileAnswer StartFileAnswerOf(bool anExecuted, DWORD anError)
{
    if (anExecuted)
        return sfOpened;
    return anError == ERROR_CANCELLED ? sfDeclined : sfCannotOpen;
}

} // namespace

// The shell starts what the file's type calls for (an installer runs; one that asks for elevation
// asks, its prompt owned by the window) and does not wait for it to end.
void TWizardStartFileOpener::Open(const QString& aPath, QWidget* aWindow, const TStartFileOpened& anOnDone)
{
    const std::wstring file = QDir::toNativeSeparators(aPath).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(QFileInfo(aPath).path()).toStdWString();
    const HWND owner = aWindow ? reinterpret_cast<HWND>(aWindow->window()->winId()) : nullptr;
    const auto answer = std::make_shared<TStartFileAnswer>(sfCannotOpen);
    ScheduleBackground(
        nullptr,
        [file, folder, owner, answer, aPath] {
            const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
            // The installer may bring its window to the front.
            AllowSetForegroundWindow(ASFW_ANY);
            SHELLEXECUTEINFOW info{};
            info.cbSize = sizeof(info);
            // The window tells the user what went wrong, not the shell.
            info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
            info.hwnd = owner;
            info.lpFile = file.c_str();
            info.lpDirectory = folder.c_str();
            info.nShow = SW_SHOWNORMAL;
            const bool executed = ExecuteInShell(&info);
            const DWORD error = executed ? ERROR_SUCCESS : GetLastError();
            *answer = StartFileAnswerOf(executed, error);
            AppLog()->Info(QStringLiteral("ShellExecuteEx \"%s\": %s"),
                {aPath, executed ? QStringLiteral("opened") : qt_error_string(int(error))});
            if (SUCCEEDED(initialised))
                CoUninitialize();
        },
        [answer, anOnDone] { anOnDone(*answer); });
}

void TWizardStartFileOpener::OpenLog(const QString& aPath, const std::function<bool(const QUrl&)>&)
{
    QProcess::startDetached(QStringLiteral("notepad.exe"), {QDir::toNativeSeparators(aPath)});
}
