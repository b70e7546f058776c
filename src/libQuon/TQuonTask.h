#pragma once

#include "TVellCriticalSection.h"
#include "YQuonTask.h"

#include <condition_variable>
#include <mutex>

// The canceled and committed flags are the one state that the operation's threads share; it is read and written
// under the task's lock. Whether the background work runs, and who waits for its end, is the main
// thread's alone.
class TQuonTask : public TVellObject, public virtual YQuonInternalTask
{
    VELL_CLASS(TQuonTask)

public:
    static Ref<YQuonInternalTask> Create(const QString& anId);

    QString Id() const override;
    bool Cancel() override;
    void WhenEnded(TVellReferenceToProcedure anOnEnded) override;
    bool Canceled() const override;
    bool Commit() override;
    bool WaitForCancel(int aMilliseconds) override;
    void RunInBackground(const Ref<YVellObject>& aCapturedContext, TVellReferenceToProcedure aProcedure) override;
    using YQuonInternalTask::CallbackEnabled;
    // The warning "<id>: Callback disabled (<reasons>)" names "Canceled" and "Callback missing".
    bool CallbackEnabled(bool aCallbackAssigned) override;

protected:
    explicit TQuonTask(const QString& anId);

    QString InfoDetails() const override;

private:
    // On the main thread, once the background work is over.
    void BackgroundEnded();

    const Ref<YVellCriticalSection> fCriticalSection;
    const QString fId;
    bool fCanceled = false;
    bool fCommitted = false;
    // Wakes a waiting WaitForCancel; the flag itself stays under the critical section.
    std::mutex fWaitMutex;
    std::condition_variable fCanceledSignal;
    bool fRunning = false;
    QList<TVellReferenceToProcedure> fOnEnded;
};
