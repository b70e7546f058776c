/*
 * Exercises an executor that queues tasks and runs them one at a time from the event loop of the
 * main thread. Enqueue only stores a task, so each test pumps the loop through RunLoopUntil before
 * it looks at the results in fRan and fEscaped. Enqueue returns a creator of handles; a handle
 * withdraws its task by Unsubscribe or by being released. Info shows the queue, where a withdrawn
 * entry keeps its place as nil until its turn comes.
 */
#include "TVellAsyncExecutor.h"
#include "TVellAsyncExecutorCallback.h"
#include "TVellClosureTask.h"
#include "TestLoop.h"
#include "TestSupport.h"
#include "Vell.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <thread>

namespace {

// An executor named "Test"; tasks record their start and end in fRan, escaped exceptions are
// collected in fEscaped.
class TVellAsyncExecutorTest : public ::testing::Test
{
protected:
    TVellAsyncExecutorTest()
    {
        // The handler captures this fixture, so the destructor has to remove it; otherwise an
        // exception escaping later would be written into a destroyed list.
        SetEscapedExceptionHandler([this](const std::exception& e) { fEscaped += QString::fromUtf8(e.what()); });
    }
    ~TVellAsyncExecutorTest() override { SetEscapedExceptionHandler(nullptr); }

    // A task that records "aName" when it starts and "/aName" when it ends, running aBody between.
    Ref<YVellTask> RecordingTask(const QString& aName, const std::function<void()>& aBody = {})
    {
        // The name and body are copied into the closure, since it runs after the caller's
        // arguments are gone. If aBody throws, the "/aName" record is not written.
        return TVellClosureTask::Create(aName, [this, aName, aBody] {
            fRan += aName;
            if (aBody)
                aBody();
            fRan += QLatin1Char('/') + aName;
        });
    }

    // Lets every wake-up posted to anExecutor so far be handled: a last task is queued and waited for.
    static bool RunQueuedTasks(const Ref<YVellAsyncExecutor>& anExecutor)
    {
        // Relies on the queue order: "Last" gets its turn after the entries already queued, nil
        // ones included, so a task that ran wrongly would have left its record in fRan by then.
        bool done = false;
        anExecutor->Enqueue(TVellClosureTask::Create(QStringLiteral("Last"), [&done] { done = true; }));
        return RunLoopUntil([&done] { return done; });
    }

    QString QueueInfo() const { return fExecutor->Info(); }

    Ref<YVellAsyncExecutor> fExecutor = TVellAsyncExecutor::Create(QStringLiteral("Test"));
    QStringList fRan;
    QStringList fEscaped;
};

} // namespace

TEST_F(TVellAsyncExecutorTest, RunsTasksInOrderEachInItsOwnTurnAfterTheEnqueuingCodeReturned)
{
    fExecutor->Enqueue(RecordingTask(QStringLiteral("A")));
    fExecutor->Enqueue(RecordingTask(QStringLiteral("B")));
    fExecutor->Enqueue(RecordingTask(QStringLiteral("C"), [this] {
        // Queued while a task runs: it waits for its own turn too.
        fExecutor->Enqueue(RecordingTask(QStringLiteral("D")));
    }));
    // Enqueue must not run a task itself, not even when the queue is empty.
    EXPECT_TRUE(fRan.isEmpty());

    // Four tasks with two records each make 8. D starting after "/C" shows that a task queued from
    // inside C is not nested in it.
    ASSERT_TRUE(RunLoopUntil([this] { return fRan.size() == 8; })) << fRan.join(' ').toStdString();
    EXPECT_EQ(fRan, QStringList({"A", "/A", "B", "/B", "C", "/C", "D", "/D"}));
    EXPECT_TRUE(fEscaped.isEmpty());
    EXPECT_EQ(QueueInfo(), "<TVellAsyncExecutor: Name=Test, Queue=()>");
}

TEST_F(TVellAsyncExecutorTest, DroppingAHandleWithdrawsItsTaskAndLaterTasksStillRun)
{
    // Once the local pointer is cleared below, B's closure is the sole owner of this int, so the
    // weak pointer expires exactly when the task is destroyed.
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> capturedB = captured;
    fExecutor->Enqueue(RecordingTask(QStringLiteral("A")));
    Ref<YVellCallbackHandle> handleB = fExecutor->Enqueue(RecordingTask(QStringLiteral("B"), [captured] {}))->Handle();
    captured = nullptr;
    fExecutor->Enqueue(RecordingTask(QStringLiteral("C")));

    // Releasing the last reference to the handle is enough to withdraw B; Unsubscribe is not
    // called here.
    handleB = nullptr;
    EXPECT_TRUE(capturedB.expired()) << "the withdrawn task is released at once";
    // B's place stays in the queue as nil and is still counted: 3 entries for 3 calls of Enqueue.
    EXPECT_EQ(QueueInfo(), "<TVellAsyncExecutor: Name=Test, Queue=(3: A, nil, C)>");

    ASSERT_TRUE(RunQueuedTasks(fExecutor));
    EXPECT_EQ(fRan, QStringList({"A", "/A", "C", "/C"}));
    EXPECT_TRUE(fEscaped.isEmpty()) << fEscaped.join('\n').toStdString();
}

TEST_F(TVellAsyncExecutorTest, TheHandleCreatorWithdrawsNothingButItsHandlesDo)
{
    // A's creator is held but never asked for a handle, so A has nothing that could withdraw it.
    // For B a handle is made and unsubscribed, and only B is missing from the records.
    const Ref<YVellCallbackHandleCreator> creatorA = fExecutor->Enqueue(RecordingTask(QStringLiteral("A")));
    const Ref<YVellCallbackHandleCreator> creatorB = fExecutor->Enqueue(RecordingTask(QStringLiteral("B")));
    creatorB->Handle()->Unsubscribe();

    ASSERT_TRUE(RunQueuedTasks(fExecutor));
    EXPECT_EQ(fRan, QStringList({"A", "/A"}));
}

TEST_F(TVellAsyncExecutorTest, DequeueAllReleasesThePendingTasksAndTheirWakeUpsAreConsumed)
{
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> capturedByTasks = captured;
    fExecutor->Enqueue(RecordingTask(QStringLiteral("A"), [captured] {}));
    const Ref<YVellCallbackHandle> handleB
        = fExecutor->Enqueue(RecordingTask(QStringLiteral("B"), [captured] {}))->Handle();
    captured = nullptr;

    // Both closures are destroyed at once, even though handleB is still held, but their two places
    // remain as nil until the loop reaches them.
    fExecutor->DequeueAll();
    EXPECT_TRUE(capturedByTasks.expired());
    EXPECT_EQ(QueueInfo(), "<TVellAsyncExecutor: Name=Test, Queue=(2: nil, nil)>");
    handleB->Unsubscribe(); // nothing left to withdraw

    fExecutor->Enqueue(RecordingTask(QStringLiteral("C")));
    // The two nil entries come up before C and have to pass without a record or an escaped
    // exception. The 2 awaited records are C's start and end.
    ASSERT_TRUE(RunLoopUntil([this] { return fRan.size() == 2; }));
    EXPECT_EQ(fRan, QStringList({"C", "/C"}));
    EXPECT_TRUE(fEscaped.isEmpty()) << fEscaped.join('\n').toStdString();
    EXPECT_EQ(QueueInfo(), "<TVellAsyncExecutor: Name=Test, Queue=()>");
}

TEST_F(TVellAsyncExecutorTest, AnExceptionEscapingATaskIsHandledAndTheNextTaskStillRuns)
{
    // "Failing" is a plain closure that records nothing, so the two awaited records are both B's.
    // The 7 fills the %d, which gives the text "Failed 7" in the escaped exception handler.
    fExecutor->Enqueue(TVellClosureTask::Create(QStringLiteral("Failing"), [] { throw EVellError("Failed %d", {7}); }));
    fExecutor->Enqueue(RecordingTask(QStringLiteral("B")));

    ASSERT_TRUE(RunLoopUntil([this] { return fRan.size() == 2; }));
    EXPECT_EQ(fRan, QStringList({"B", "/B"}));
    EXPECT_EQ(fEscaped, QStringList({"Failed 7"}));
}

TEST_F(TVellAsyncExecutorTest, UnsubscribingAfterTheTaskRanWithdrawsNothingElse)
{
    Ref<YVellCallbackHandle> handleA = fExecutor->Enqueue(RecordingTask(QStringLiteral("A")))->Handle();
    ASSERT_TRUE(RunLoopUntil([this] { return fRan.size() == 2; }));
    fExecutor->Enqueue(RecordingTask(QStringLiteral("B")));

    // B now stands at the front, where A stood before. A handle that withdrew by position instead
    // of by its own entry would remove B here, either on Unsubscribe or on release.
    handleA->Unsubscribe();
    handleA = nullptr;
    EXPECT_EQ(QueueInfo(), "<TVellAsyncExecutor: Name=Test, Queue=(1: B)>");

    ASSERT_TRUE(RunQueuedTasks(fExecutor));
    EXPECT_EQ(fRan, QStringList({"A", "/A", "B", "/B"}));
}

TEST_F(TVellAsyncExecutorTest, DestroyingTheExecutorReleasesPendingTasksWithoutRunningThem)
{
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> capturedByTask = captured;
    // A second executor, so that the fixture's own one is still there to pump the loop after this
    // one is destroyed.
    Ref<YVellAsyncExecutor> executor = TVellAsyncExecutor::Create(QStringLiteral("Short"));
    const Ref<YVellCallbackHandle> handle
        = executor->Enqueue(RecordingTask(QStringLiteral("A"), [captured] {}))->Handle();
    captured = nullptr;

    // The handle is still held at this point, so the expired pointer also shows that a handle
    // keeps neither the executor nor the task alive.
    executor = nullptr;
    EXPECT_TRUE(capturedByTask.expired());
    handle->Unsubscribe(); // the executor is gone: nothing to do

    ASSERT_TRUE(RunQueuedTasks(fExecutor)); // the destroyed executor's wake-up went with it
    EXPECT_TRUE(fRan.isEmpty());
    EXPECT_TRUE(fEscaped.isEmpty()) << fEscaped.join('\n').toStdString();
}

TEST_F(TVellAsyncExecutorTest, ATaskMayLetGoTheLastReferenceToItsExecutor)
{
    Ref<YVellAsyncExecutor> executor = TVellAsyncExecutor::Create(QStringLiteral("Short"));
    // The closure clears the test's variable by reference while the executor is running it. "/A"
    // is written after that from the closure's captured name, so the running task must outlive its
    // executor.
    executor->Enqueue(RecordingTask(QStringLiteral("A"), [&executor] { executor = nullptr; }));
    executor->Enqueue(RecordingTask(QStringLiteral("B")));

    ASSERT_TRUE(RunLoopUntil([this] { return fRan.size() == 2; }));
    // B's executor is gone by now. The extra round through the loop gives B the chance to run, so
    // its absence from fRan means something.
    ASSERT_TRUE(RunQueuedTasks(fExecutor));
    EXPECT_EQ(fRan, QStringList({"A", "/A"}));
    EXPECT_TRUE(fEscaped.isEmpty()) << fEscaped.join('\n').toStdString();
}

TEST_F(TVellAsyncExecutorTest, CreationFailsOffTheMainThread)
{
    QString message;
    // The error is caught inside the thread, because an exception leaving a thread function ends
    // the process. The join makes the message readable here without a lock.
    std::thread other([&message] {
        try {
            TVellAsyncExecutor::Create(QStringLiteral("Background"));
        } catch (const EVellError& error) {
            message = error.Message();
        }
    });
    other.join();
    EXPECT_EQ(message, "TVellAsyncExecutor cannot allocate window handle.");
}

TEST_F(TVellAsyncExecutorTest, NilTasksClosuresAndCallbacksAreAssertionFailures)
{
    const Ref<YVellCallbackRegistrator> registrator = fExecutor.As<YVellCallbackRegistrator>();
    // Each misuse is wrapped in a function, so that one loop can expect the same assertion failure
    // from all of them.
    const std::function<void()> misuses[] = {
        [] { TVellClosureTask::Create(QStringLiteral("Nil"), nullptr); },
        [] { TVellAsyncExecutorCallback::Create(nullptr); },
        [this] { fExecutor->Enqueue(nullptr); },
        [&registrator] { registrator->Unregister(nullptr); },
        [] { ScheduleClosure(QStringLiteral("Nil"), nullptr); },
    };
    for (size_t i = 0; i < std::size(misuses); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(misuses[i](), EAssertionFailed);
    }
    // The refused Enqueue(nullptr) must not leave an entry behind.
    EXPECT_EQ(QueueInfo(), "<TVellAsyncExecutor: Name=Test, Queue=()>");
}

TEST_F(TVellAsyncExecutorTest, TasksAndEntriesAreDescribedByTheirNames)
{
    const Ref<YVellTask> named = TVellClosureTask::Create(QStringLiteral("RemovePreviousFrame"), [] {});
    // A task with a null name describes itself by its identity identifier instead of an empty
    // text.
    const Ref<YVellTask> unnamed = TVellClosureTask::Create(QString(), [] {});
    EXPECT_EQ(named->Info(), "RemovePreviousFrame");
    EXPECT_EQ(named->Name(), "RemovePreviousFrame");
    EXPECT_EQ(unnamed->Info(), unnamed->IdentityIdentifier());
    EXPECT_EQ(TVellAsyncExecutorCallback::Create(named)->Info(), "RemovePreviousFrame");
}

TEST_F(TVellAsyncExecutorTest, ScheduleClosureRunsOnTheOneGlobalExecutor)
{
    // The global executor outlives a single test, so the exact queue text below needs it to be
    // empty at the start. Running the queue to its end leaves it empty again, and no closure is
    // left holding this fixture.
    const Ref<YVellAsyncExecutor> global = TVellAsyncExecutor::Global();
    EXPECT_TRUE(global->IsIdentical(TVellAsyncExecutor::Global().Get()));

    ScheduleClosure(QStringLiteral("First"), [this] { fRan += QStringLiteral("First"); });
    const Ref<YVellCallbackHandle> withdrawn
        = ScheduleClosure(QStringLiteral("Withdrawn"), [this] { fRan += QStringLiteral("Withdrawn"); })->Handle();
    EXPECT_EQ(global->Info(), "<TVellAsyncExecutor: Name=Global, Queue=(2: First, Withdrawn)>");
    withdrawn->Unsubscribe();

    ASSERT_TRUE(RunQueuedTasks(global));
    EXPECT_EQ(fRan, QStringList({"First"}));
}
