#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// What became of the start file: an application took it, nothing on this computer can open it, or
// the user declined to let it run (Windows' elevation prompt answered No).
enum TStartFileAnswer { sfOpened, sfCannotOpen, sfDeclined };
using TStartFileOpened = std::function<void(TStartFileAnswer anAnswer)>;

// Opens an installation's start file with the application the desktop chooses for it, without
// blocking the window. One unit per platform, chosen by the build: on Linux it runs xdg-open (found
// on PATH) and waits for its exit (0 means taken; another exit, a crash or a failure to start it
// means nothing can open the file); on Windows the shell opens the file on a thread of its own, as
// it may wait for the user's answer to an elevation prompt, which aWindow owns.
class TWizardStartFileOpener
{
public:
    // anOnDone comes on the main loop, once, with the answer; it may come after the window has gone.
    static void Open(const QString& aPath, QWidget* aWindow, const TStartFileOpened& anOnDone);
    // Opens the log file at aPath for reading: on Linux with anOpenUrl, the desktop's viewer of text
    // files; on Windows in Notepad.
    static void OpenLog(const QString& aPath, const std::function<bool(const QUrl&)>& anOpenUrl);
};
