#include "TCliInterrupt.h"

#include "Cli.h"
#include "CliTerminal.h"
#include "Vell.h"

#include <QMetaObject>

#include <atomic>
#include <windows.h>

namespace {

// The object that receives the call, and the call.
TCliInterrupt* gInterrupt = nullptr;
std::function<void()> gOnInterrupt;
std::atomic<int> gSignalCount = 0;

// The console calls it on a thread of its own.
BOOL WINAPI HandleControl(DWORD anEvent)
{
    if (anEvent != CTRL_C_EVENT && anEvent != CTRL_BREAK_EVENT)
        return FALSE;
    // At once, as Linux's _exit: ExitProcess would run the libraries' ending on this thread while
    // the main thread still works with them.
    if (gSignalCount.fetch_add(1) > 0) {
        TCliTerminal::Restore();
        TerminateProcess(GetCurrentProcess(), ecInterrupted);
    }
    QMetaObject::invokeMethod(gInterrupt, gOnInterrupt, Qt::QueuedConnection);
    return TRUE;
}

} // namespace

TCliInterrupt::TCliInterrupt(std::function<void()> anOnInterrupt)
    : fOnInterrupt(std::move(anOnInterrupt))
{
    VELL_ASSERT(!gInterrupt);
    gInterrupt = this;
    gOnInterrupt = fOnInterrupt;
    SetConsoleCtrlHandler(&HandleControl, TRUE);
}

TCliInterrupt::~TCliInterrupt()
{
    SetConsoleCtrlHandler(&HandleControl, FALSE);
    gInterrupt = nullptr;
}
