#pragma once

#include "TVellCriticalSection.h"
#include "YQuonTask.h"

#include <condition_variable>
#include <mutex>

// The canceled flag is the one state that the operation's threads share; it is read and written
// under the task's lock.
class TQuonTask : public TVellObject, public virtual YQuonInternalTask
{
    VELL_CLASS(TQuonTask)

public:
    static Ref<YQuonInternalTask> Create(const QString& anId);

    QString Id() const override;
    void Cancel() override;
    bool Canceled() const override;
    bool WaitForCancel(int aMilliseconds) override;
    using YQuonInternalTask::CallbackEnabled;
    // The warning "<id>: Callback disabled (<reasons>)" names "Canceled" and "Callback missing".
    bool CallbackEnabled(bool aCallbackAssigned) override;

protected:
    explicit TQuonTask(const QString& anId);

    QString InfoDetails() const override;

private:
    const Ref<YVellCriticalSection> fCriticalSection;
    const QString fId;
    bool fCanceled = false;
    // Wakes a waiting WaitForCancel; the flag itself stays under the critical section.
    std::mutex fWaitMutex;
    std::condition_variable fCanceledSignal;
};
