/*
 * Defers tasks to the main thread's event loop by pairing a queue with posted events. Enqueue adds
 * an entry and posts one event; HandleWakeUp removes the front entry for each event and runs its
 * task. The two must stay in step, so withdrawing a task blanks its entry and leaves the queue's
 * length alone.
 */
#include "TVellAsyncExecutor.h"

#include "TVellAsyncExecutorCallback.h"
#include "TVellCallbackHandleCreator.h"
#include "TVellObjectList.h"
#include "Vell.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace {

const QEvent::Type kWakeUp = QEvent::Type(QEvent::registerEventType());

TVellSingleton<YVellAsyncExecutor> gGlobal;

} // namespace

// Receives the executor's wake-up events on the main thread.
class TVellAsyncExecutor::TWindow : public QObject
{
public:
    explicit TWindow(TVellAsyncExecutor* anExecutor)
        : fExecutor(anExecutor)
    { }

    // Qt's event queue takes ownership of the posted event and deletes it.
    void PostWakeUp() { QCoreApplication::postEvent(this, new QEvent(kWakeUp)); }

protected:
    bool event(QEvent* anEvent) override
    {
        if (anEvent->type() != kWakeUp)
            return QObject::event(anEvent);
        // The task may destroy the executor and with it this object: nothing here may follow.
        fExecutor->HandleWakeUp();
        return true;
    }

private:
    TVellAsyncExecutor* const fExecutor;
};

Ref<YVellAsyncExecutor> TVellAsyncExecutor::Create(const QString& aName)
{
    return Adopt(new TVellAsyncExecutor(aName));
}

Ref<YVellAsyncExecutor> TVellAsyncExecutor::Global()
{
    return gGlobal.Get([] { return Create(QStringLiteral("Global")); });
}

TVellAsyncExecutor::TVellAsyncExecutor(const QString& aName)
    : fName(aName)
    , fQueue(TVellObjectList::Create())
{
    const QCoreApplication* application = QCoreApplication::instance();
    // The receiver belongs to the thread that creates it, and its events are delivered there, so
    // creation elsewhere is refused.
    if (!application || QThread::currentThread() != application->thread())
        throw EVellError("%s cannot allocate window handle.", {ClassName()});
    fWindowHandle = std::make_unique<TWindow>(this);
}

TVellAsyncExecutor::~TVellAsyncExecutor()
{
    // Deleting the receiver discards its pending wake-ups.
    fWindowHandle.reset();
    fQueue->RemoveAll();
}

Ref<YVellCallbackHandleCreator> TVellAsyncExecutor::Enqueue(const Ref<YVellTask>& aTask)
{
    const Ref<YVellAsyncExecutorCallback> entry = TVellAsyncExecutorCallback::Create(aTask);
    fQueue->Add(entry);
    fWindowHandle->PostWakeUp();
    // Both references are weak: the queue alone keeps the entry alive, and a handle outliving the
    // entry finds nothing to withdraw.
    return TVellCallbackHandleCreator::Create(WeakReference(), entry->WeakReference());
}

void TVellAsyncExecutor::DequeueAll()
{
    // Entries become nil instead of being removed because their events are already posted. With A
    // and B queued and A withdrawn, the first wake-up consumes the nil and the second runs B;
    // removing A would leave the second without an entry.
    for (int i = 0; i < fQueue->Count(); ++i)
        fQueue->SetItems(i, nullptr);
}

void TVellAsyncExecutor::Unregister(const Ref<YVellObject>& aCallback)
{
    VELL_ASSERT(aCallback);
    for (int i = 0; i < fQueue->Count(); ++i)
        if (aCallback->IsEqual(fQueue->Items(i).Get()))
            fQueue->SetItems(i, nullptr);
}

QString TVellAsyncExecutor::InfoDetails() const
{
    return FormatWithObjects("Name=%s, Queue=%s", {fName, fQueue->Info()});
}

void TVellAsyncExecutor::HandleWakeUp() noexcept
{
    // The task may drop the last outside reference to this executor; this one delays destruction
    // until the function ends.
    const Ref<YVellObject> keepAlive(this);
    try {
        VELL_ASSERT_MSG(fQueue->IsNotEmpty(), QStringLiteral("Wake-up without a queue entry"));
        // The entry leaves the queue before its task runs, so a task that calls Enqueue or
        // DequeueAll works on the remaining entries only.
        const Ref<YVellObject> entry = fQueue->Remove(0);
        if (entry)
            entry->GetSupported<YVellAsyncExecutorCallback>()->Task()->Execute();
    } catch (...) {
        // Nothing may escape a noexcept function, or the process would terminate.
        HandleCurrentException();
    }
}
