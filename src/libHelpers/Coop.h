#pragma once

#include "Vell.h"
#include "YVellLog.h"

#include <exception>

// The thread hand-off: work runs on background threads of its own, and everything the user sees is
// handed to the main thread (the application object's thread). All three routines may be called on
// any thread; ExecuteForeground needs the application object, and what is scheduled for the main
// thread once that object is gone (the program is ending) is dropped.
//
// An exception that escapes a background procedure or a posted step is written to the "Coop" log
// and handed to the program's handler (HandleEscapedException) on the main thread. Log lines start
// with "#<thread>." naming the thread that scheduled the work, unless that is the main thread.

// The module log of the thread hand-off, module "Coop".
Ref<YVellLog> CoopLog();

// Runs aProcedure on a new thread that ends when the procedure returns, and returns at once.
// aCapturedContext (may be nil) stays alive until then. Nothing when aProcedure is nil.
// anOnEnded (may be nil) then runs on the main thread, after aProcedure returned or raised and was
// released with what it captured and with aCapturedContext: what goes with their last reference (a
// spool folder, say) is gone by then. It also runs when aProcedure is nil.
void ScheduleBackground(const Ref<YVellObject>& aCapturedContext, TVellReferenceToProcedure aProcedure,
    TVellReferenceToProcedure anOnEnded = {});

// Runs aProcedure later on the main thread, never inside this call: from another thread it is
// posted to the main thread's loop; on the main thread a short-lived background thread posts it.
// aCapturedContext (may be nil) stays alive until the step has run. Nothing when aProcedure is nil.
void ScheduleForeground(const Ref<YVellObject>& aCapturedContext, TVellReferenceToProcedure aProcedure);

// Runs aProcedure on the main thread and waits until it has finished (at once on the main thread).
// An exception in it is logged and raised again here. Nothing when aProcedure is nil.
void ExecuteForeground(const TVellReferenceToProcedure& aProcedure);

// Waits until every thread that ScheduleBackground started has ended, for at most aTimeoutMs; a
// program calls it before it ends, so that no thread of its own runs while the process and its
// libraries tear down. A thread still running after the time is left to the end of the process.
void WaitForBackgroundThreads(int aTimeoutMs);
