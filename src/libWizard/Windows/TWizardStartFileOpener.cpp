#include "TWizardStartFileOpener.h"

#include "TVellLog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <windows.h>

#include <shellapi.h>

// The shell starts what the file's type calls for (an installer runs; one that asks for elevation
// asks) and does not wait for it. The answer still comes on the main loop, as on Linux.
void TWizardStartFileOpener::Open(const QString& aPath, const TStartFileOpened& anOnDone)
{
    const std::wstring file = QDir::toNativeSeparators(aPath).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(QFileInfo(aPath).path()).toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL));
    // Above 32 is success.
    const bool opened = result > 32;
    AppLog()->Info(QStringLiteral("ShellExecute \"%s\": %s"),
        {aPath, opened ? QStringLiteral("opened") : QStringLiteral("cannot open (%1)").arg(qint64(result))});
    QTimer::singleShot(0, [anOnDone, opened] { anOnDone(opened); });
}

void TWizardStartFileOpener::OpenLog(const QString& aPath, const std::function<bool(const QUrl&)>&)
{
    QProcess::startDetached(QStringLiteral("notepad.exe"), {QDir::toNativeSeparators(aPath)});
}
