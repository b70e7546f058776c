#pragma once

#include "TVellObject.h"
#include "YVellAsyncExecutor.h"
#include "YVellObjectList.h"

#include <memory>

// Runs queued tasks on the main thread's event loop: every Enqueue posts one wake-up event to a
// hidden receiver on the main thread, and each wake-up runs the first queue entry, so tasks run one
// per turn of the loop, in order, and never inside Enqueue. Withdrawn tasks leave a nil entry behind
// for their wake-up to consume.
//
// Main thread only: it is created there (elsewhere, or without an application object, creation
// fails with "TVellAsyncExecutor cannot allocate window handle."), and its queue is not locked.
// An exception escaping a task goes to HandleEscapedException; later tasks still run.
class TVellAsyncExecutor : public TVellObject,
                           public virtual YVellCallbackRegistrator,
                           public virtual YVellAsyncExecutor
{
    VELL_CLASS(TVellAsyncExecutor)

public:
    static Ref<YVellAsyncExecutor> Create(const QString& aName);
    // The shared executor named "Global", made on first use.
    static Ref<YVellAsyncExecutor> Global();

    Ref<YVellCallbackHandleCreator> Enqueue(const Ref<YVellTask>& aTask) override;
    void DequeueAll() override;
    // Sets every queue entry identical to aCallback to nil.
    void Unregister(const Ref<YVellObject>& aCallback) override;

protected:
    explicit TVellAsyncExecutor(const QString& aName);
    // Pending tasks are released without running.
    ~TVellAsyncExecutor() override;

    // "Name=%s, Queue=%s"
    QString InfoDetails() const override;

private:
    class TWindow;

    void HandleWakeUp() noexcept;

    QString fName;
    std::unique_ptr<TWindow> fWindowHandle;
    Ref<YVellObjectList> fQueue;
};
