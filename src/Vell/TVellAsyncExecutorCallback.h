#pragma once

#include "TVellObject.h"
#include "YVellAsyncExecutor.h"

// One entry of an executor's queue. Info is the task's Info.
class TVellAsyncExecutorCallback : public TVellObject, public virtual YVellAsyncExecutorCallback
{
    VELL_CLASS(TVellAsyncExecutorCallback)

public:
    // aTask must not be nil.
    static Ref<YVellAsyncExecutorCallback> Create(const Ref<YVellTask>& aTask);

    Ref<YVellTask> Task() const override;

    QString Info() const override;

protected:
    explicit TVellAsyncExecutorCallback(const Ref<YVellTask>& aTask);

private:
    Ref<YVellTask> fTask;
};
