#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Whether an application took the file: it is opened, or nothing on this computer can open it.
using TStartFileOpened = std::function<void(bool anOpened)>;

// Opens an installation's start file with the application the desktop chooses for it, without
// blocking the window. One unit per platform, chosen by the build: on Linux it runs xdg-open (found
// on PATH) and waits for its exit (0 means taken; another exit, a crash or a failure to start it
// means nothing can open the file); on Windows the shell opens the file.
class TWizardStartFileOpener
{
public:
    // anOnDone comes on the main loop, once, with the answer; it may come after the window has gone.
    static void Open(const QString& aPath, const TStartFileOpened& anOnDone);
    // Opens the log file at aPath for reading: on Linux with anOpenUrl, the desktop's viewer of text
    // files; on Windows in Notepad.
    static void OpenLog(const QString& aPath, const std::function<bool(const QUrl&)>& anOpenUrl);
};
