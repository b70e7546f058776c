#pragma once

#include "Vell.h"
#include "YVellObject.h"

#include <functional>

// The handle of a running operation of the download service client, as its caller holds it.
class YQuonTask : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{CFEF6389-6F37-404A-9D9E-9CCD170460D8}";

    // The operation's name ("GetProducts", ...).
    virtual QString Id() const = 0;
    // No callback of the operation runs once this has returned (on the main thread, where all of
    // them run), unless the operation had committed: then this has no effect, and its done callback
    // comes. Whether the task is canceled. May be called any number of times.
    virtual bool Cancel() = 0;
    // Runs anOnEnded on the main thread once the operation's background work is over, canceled or
    // not: what a failure or a cancel takes back is gone, and the steps it posted (its callbacks)
    // have run before. Later, never inside this call, also when the work is over already or there was
    // none. Called on the main thread.
    virtual void WhenEnded(TVellReferenceToProcedure anOnEnded) = 0;
};

// The task as the operation itself uses it.
class YQuonInternalTask : public virtual YQuonTask
{
public:
    static constexpr const char* Guid = "{75F2D809-979E-4263-A83E-0B7DC694C711}";

    virtual bool Canceled() const = 0;
    // The operation's outcome stands from now on: false when the task is canceled already; otherwise
    // every later Cancel has no effect.
    virtual bool Commit() = 0;
    // Waits until the task is canceled or aMilliseconds have passed; whether it was canceled.
    virtual bool WaitForCancel(int aMilliseconds) = 0;
    // Starts aProcedure as the operation's background work, as ScheduleBackground does with
    // aCapturedContext; WhenEnded waits for it. On the main thread; not again while it runs (assertion).
    virtual void RunInBackground(const Ref<YVellObject>& aCapturedContext, TVellReferenceToProcedure aProcedure) = 0;
    // Whether a callback of the operation may be called now: the task is not canceled and the
    // callback is assigned. When not, the reasons are logged as a warning.
    template <class Signature> bool CallbackEnabled(const std::function<Signature>& aCallback)
    {
        return CallbackEnabled(bool(aCallback));
    }
    virtual bool CallbackEnabled(bool aCallbackAssigned) = 0;
};
