/*
 * Wraps a task in a fresh queue entry, so queueing one task twice gives two separate entries.
 */
#include "TVellAsyncExecutorCallback.h"

#include "EException.h"

Ref<YVellAsyncExecutorCallback> TVellAsyncExecutorCallback::Create(const Ref<YVellTask>& aTask)
{
    // Checked here so that Info can use the task without a test.
    VELL_ASSERT(aTask);
    return Adopt(new TVellAsyncExecutorCallback(aTask));
}

TVellAsyncExecutorCallback::TVellAsyncExecutorCallback(const Ref<YVellTask>& aTask)
    : fTask(aTask)
{ }

Ref<YVellTask> TVellAsyncExecutorCallback::Task() const
{
    return fTask;
}

QString TVellAsyncExecutorCallback::Info() const
{
    return fTask->Info();
}
