/*
 * Carries SIGINT from the signal handler into the Qt event loop: the handler writes a byte to a
 * pipe, whose notifier then calls the callback outside signal context.
 */
#include "TCliInterrupt.h"

#include "Cli.h"
#include "Vell.h"

#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// SIGINT's handler may only write to this pipe and end the process.
int gPipe[2] = {-1, -1};
std::atomic<int> gSignalCount = 0;

void HandleSignal(int)
{
    // The count is not reset, so a second signal ends the process even after the first was
    // handled.
    if (gSignalCount.fetch_add(1) > 0)
        _exit(ecInterrupted);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
}

} // namespace

TCliInterrupt::TCliInterrupt(std::function<void()> anOnInterrupt)
    : fOnInterrupt(std::move(anOnInterrupt))
{
    VELL_ASSERT(gPipe[0] < 0);
    // Without O_NONBLOCK the loop that empties the pipe would block once it is empty.
    const int made = pipe2(gPipe, O_CLOEXEC | O_NONBLOCK);
    VELL_ASSERT(made == 0);
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (read(gPipe[0], &byte, 1) == 1) { }
        fOnInterrupt();
    });
    struct sigaction action { };
    action.sa_handler = &HandleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

TCliInterrupt::~TCliInterrupt()
{
    // Comes first, so that no later signal runs the handler on a closed pipe.
    signal(SIGINT, SIG_DFL);
    // Before its pipe closes.
    delete findChild<QSocketNotifier*>();
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}
