#include "Coop.h"

#include "ExceptionDescription.h"
#include "TVellLog.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// The thread marker of the log, for lines about work that another thread scheduled.
QString Prefix(quint32 aSchedulingThreadId)
{
    if (aSchedulingThreadId == MainThreadId())
        return {};
    return QLatin1Char('#') + IdentityIdentifierOf(aSchedulingThreadId) + QLatin1Char('.');
}

QCoreApplication* Application()
{
    QCoreApplication* application = QCoreApplication::instance();
    VELL_ASSERT_MSG(application, QStringLiteral("The main thread's loop needs the application object"));
    return application;
}

bool IsMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Queues aStep (which must not throw) to the main thread's loop. Once the application object is gone
// the program is ending and no loop runs the step: a thread that ends late drops it.
template <class Step> void PostToMainThread(Step aStep)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(aStep), Qt::QueuedConnection);
}

// A self-ending thread: it runs the procedure, reports what escapes it, lets go of the procedure and
// the context, tells the main thread that it has ended and then frees itself.
class TBackgroundThread
{
public:
    TBackgroundThread(quint32 aCallerThreadId, const Ref<YVellObject>& aCapturedContext,
        TVellReferenceToProcedure aProcedure, TVellReferenceToProcedure anOnEnded)
        : fCallerThreadId(aCallerThreadId)
        , fCapturedContext(aCapturedContext)
        , fProcedure(std::move(aProcedure))
        , fOnEnded(std::move(anOnEnded))
    { }

    void Execute()
    {
        try {
            fProcedure();
        } catch (...) {
            const std::exception_ptr raised = std::current_exception();
            CoopLog()->Error(Prefix(fCallerThreadId) + QStringLiteral("ScheduleBackground(%o, procedure) %s"),
                {fCapturedContext, ExceptionDescription(raised)});
            // Raised again on the main thread, so that the program's handler shows it to the user.
            PostToMainThread([raised] {
                try {
                    std::rethrow_exception(raised);
                } catch (...) {
                    HandleCurrentException();
                }
            });
        }
        fProcedure = nullptr;
        fCapturedContext = nullptr;
        ScheduleForeground(nullptr, std::move(fOnEnded));
    }

private:
    const quint32 fCallerThreadId;
    Ref<YVellObject> fCapturedContext;
    TVellReferenceToProcedure fProcedure;
    TVellReferenceToProcedure fOnEnded;
};

// The background threads that may still run. A thread that has said it is done is joined by the next
// start or by WaitForBackgroundThreads; joining waits for its end, after the libraries have freed
// their per-thread state.
class TBackgroundThreads
{
public:
    // Never destroyed: a thread still running when the program ends must not meet a destroyed list.
    static TBackgroundThreads& Instance()
    {
        static auto* const threads = new TBackgroundThreads();
        return *threads;
    }

    void Start(std::unique_ptr<TBackgroundThread> aThread)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        JoinDone();
        TEntry& entry = fEntries.emplace_back();
        entry.Thread = std::thread([this, &entry, thread = std::move(aThread)]() mutable {
            thread->Execute();
            thread.reset();
            std::lock_guard<std::mutex> doneLock(fMutex);
            entry.Done = true;
            fDone.notify_all();
        });
    }

    void WaitForAll(int aTimeoutMs)
    {
        std::unique_lock<std::mutex> lock(fMutex);
        fDone.wait_for(lock, std::chrono::milliseconds(aTimeoutMs), [this] {
            return std::all_of(fEntries.begin(), fEntries.end(), [](const TEntry& anEntry) { return anEntry.Done; });
        });
        JoinDone();
    }

private:
    struct TEntry {
        std::thread Thread;
        bool Done = false;
    };

    // With fMutex held.
    void JoinDone()
    {
        fEntries.remove_if([](TEntry& anEntry) {
            if (anEntry.Done)
                anEntry.Thread.join();
            return anEntry.Done;
        });
    }

    std::mutex fMutex;
    std::condition_variable fDone;
    std::list<TEntry> fEntries;
};

} // namespace

Ref<YVellLog> CoopLog()
{
    static TVellSingleton<YVellLog> slot;
    return TVellLog::ModuleLog(slot, QStringLiteral("Coop"));
}

void ScheduleBackground(
    const Ref<YVellObject>& aCapturedContext, TVellReferenceToProcedure aProcedure, TVellReferenceToProcedure anOnEnded)
{
    if (!aProcedure) {
        ScheduleForeground(nullptr, std::move(anOnEnded));
        return;
    }
    auto thread = std::make_unique<TBackgroundThread>(
        CurrentThreadId(), aCapturedContext, std::move(aProcedure), std::move(anOnEnded));
    TBackgroundThreads::Instance().Start(std::move(thread));
}

void ScheduleForeground(const Ref<YVellObject>& aCapturedContext, TVellReferenceToProcedure aProcedure)
{
    if (!aProcedure)
        return;
    if (IsMainThread()) {
        ScheduleBackground(
            aCapturedContext, [aCapturedContext, aProcedure] { ScheduleForeground(aCapturedContext, aProcedure); });
        return;
    }
    const quint32 callerThreadId = CurrentThreadId();
    PostToMainThread([callerThreadId, context = aCapturedContext, procedure = std::move(aProcedure)]() mutable {
        try {
            procedure();
        } catch (...) {
            CoopLog()->Error(Prefix(callerThreadId) + QStringLiteral("ScheduleForeground(%o, procedure) %s"),
                {context, ExceptionDescription(std::current_exception())});
            HandleCurrentException();
        }
        context = nullptr;
    });
}

void ExecuteForeground(const TVellReferenceToProcedure& aProcedure)
{
    if (!aProcedure)
        return;
    std::exception_ptr raised;
    const auto run = [&aProcedure, &raised] {
        try {
            aProcedure();
        } catch (...) {
            raised = std::current_exception();
        }
    };
    if (IsMainThread())
        run();
    else
        QMetaObject::invokeMethod(Application(), run, Qt::BlockingQueuedConnection);
    if (raised) {
        CoopLog()->Error(Prefix(CurrentThreadId()) + QStringLiteral("ExecuteForeground(procedure) %s"),
            {ExceptionDescription(raised)});
        std::rethrow_exception(raised);
    }
}

void WaitForBackgroundThreads(int aTimeoutMs)
{
    TBackgroundThreads::Instance().WaitForAll(aTimeoutMs);
}
