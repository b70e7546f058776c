#pragma once

#include "YVellCallbackRegistrator.h"
#include "YVellTask.h"

// A queue entry of an executor, holding one task.
class YVellAsyncExecutorCallback : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{0A2641F9-13DD-4C01-8A2A-B895E4F6D81A}";

    virtual Ref<YVellTask> Task() const = 0;
};

// A named queue that runs tasks later, one per turn of the main thread's event loop, in the order
// they were enqueued.
class YVellAsyncExecutor : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{5B0AB444-BB86-41F9-8DDA-39DD9F5A4210}";

    // Queues aTask (which must not be nil); it runs after the calling code has returned to the loop.
    virtual Ref<YVellCallbackHandleCreator> Enqueue(const Ref<YVellTask>& aTask) = 0;
    // Withdraws every pending task; they are released without running.
    virtual void DequeueAll() = 0;
};
