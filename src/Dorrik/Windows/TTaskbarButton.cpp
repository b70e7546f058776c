/*
 * Shows the progress through the shell's ITaskbarList3 interface. The constructor obtains the
 * interface once and keeps it for the life of the button; Present tells whether that worked, and
 * TTaskbarProgress asks it before each send. The window is looked up anew at every send, so a send
 * made while no main window is visible has no effect.
 */
#include "TTaskbarButton.h"

#include "TaskbarList.h"

#include <QGuiApplication>
#include <QWindow>

#include <objbase.h>

namespace {

TTaskbarListMaker gTaskbarListMaker = nullptr;

ITaskbarList3* ShellTaskbarList()
{
    // Stays null when COM is not initialised on this thread or the class cannot be created.
    ITaskbarList3* taskbar = nullptr;
    return SUCCEEDED(CoCreateInstance(
               CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, reinterpret_cast<void**>(&taskbar)))
        ? taskbar
        : nullptr;
}

// The main window, whose button the progress is shown on: the visible window that belongs to no other.
HWND MainWindowHandle()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !window->transientParent())
            return reinterpret_cast<HWND>(window->winId());
    return nullptr;
}

TBPFLAG FlagOf(TTaskbarProgressState aState)
{
    switch (aState) {
    case psHidden:
        return TBPF_NOPROGRESS;
    case psIndeterminate:
        return TBPF_INDETERMINATE;
    case psDeterminate:
        return TBPF_NORMAL;
    }
    return TBPF_NOPROGRESS;
}

} // namespace

// The taskbar list, the shell's unless a test put its own; none where it cannot start.
struct TTaskbarButton::TPlatform {
    // Owns the one reference that the maker or CoCreateInstance hands over; the destructor
    // releases it.
    ITaskbarList3* Taskbar = nullptr;

    TPlatform()
        : Taskbar(gTaskbarListMaker ? gTaskbarListMaker() : ShellTaskbarList())
    {
        // HrInit must succeed before other methods of the interface are used; after a failure the
        // button counts as not present.
        if (Taskbar && FAILED(Taskbar->HrInit())) {
            Taskbar->Release();
            Taskbar = nullptr;
        }
    }
    ~TPlatform()
    {
        if (Taskbar)
            Taskbar->Release();
    }
};

void SetTaskbarListMaker(TTaskbarListMaker aMaker)
{
    // Read only while a TPlatform is constructed, so existing buttons keep their list.
    gTaskbarListMaker = aMaker;
}

TTaskbarButton::TTaskbarButton()
    : fPlatform(std::make_unique<TPlatform>())
{ }

TTaskbarButton::~TTaskbarButton() = default;

bool TTaskbarButton::Present() const
{
    return fPlatform->Taskbar != nullptr;
}

void TTaskbarButton::SendState(TTaskbarProgressState aState)
{
    if (const HWND window = MainWindowHandle())
        fPlatform->Taskbar->SetProgressState(window, FlagOf(aState));
}

void TTaskbarButton::SendValue(quint64 aCompleted, quint64 aTotal)
{
    if (const HWND window = MainWindowHandle())
        fPlatform->Taskbar->SetProgressValue(window, aCompleted, aTotal);
}
