/*
 * Checks how a task, its callbacks and its background work behave when the main thread cancels,
 * commits or waits. A background thread posts steps to the main loop, and such a step asks
 * CallbackEnabled before it calls anything, so the decision falls when the step runs and not when
 * it was posted. Tests therefore control the order themselves: posted steps stay queued until the
 * test runs the loop through RunLoopUntil or processEvents. Disabled callbacks and failures leave
 * lines in the captured log, which is often the only sign that a step has run.
 */
#include "TQuonTask.h"

#include "Coop.h"
#include "Quon.h"
#include "QuonTestSupport.h"
#include "TQuonFriendlyError.h"
#include "TVellObject.h"
#include "TVellStringList.h"
#include "TestLogCapture.h"
#include "TestLoop.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <atomic>

namespace {

using TQuonDone = std::function<void()>;

// Takes the thread the application object lives in as the main one, so a QCoreApplication has to
// exist before this is called.
bool OnMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Gives the failure tests an error with an access-denied code, a text in two parts split by a bar,
// and an empty detail list. A test that compares identity or Info keeps the result in a variable
// and passes that same object on.
Ref<YQuonFriendlyError> Error()
{
    return TQuonFriendlyError::Create(
        eiAccessDenied, QStringLiteral("Nesprávne údaje|Skontrolujte heslo."), TVellStringList::Create());
}

} // namespace

TEST(TQuonTaskTest, CancelSetsTheFlagForGood)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("GetProducts"));
    EXPECT_EQ(task->Id(), "GetProducts");
    EXPECT_FALSE(task->Canceled());
    EXPECT_EQ(task->Info(), "<TQuonTask: Id=GetProducts Canceled=false>");

    task->Cancel();
    // The second Cancel must neither fail nor switch the flag back.
    task->Cancel();
    EXPECT_TRUE(task->Canceled());
    EXPECT_EQ(task->Info(), "<TQuonTask: Id=GetProducts Canceled=true>");
}

// Cancel and Commit exclude each other, whichever comes first: a cancel before the commit makes it
// fail, one after it has no effect, and the callbacks run.
TEST(TQuonTaskTest, CancelAndCommitExcludeEachOther)
{
    // Canceled is the expected end state and also what Cancel itself should return, so one value
    // drives all the checks below.
    const struct {
        const char* Name;
        bool CommitFirst;
        bool Canceled;
    } cases[] = {{"cancel, then commit", false, true}, {"commit, then cancel", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLogCapture log(QuonLog());
        const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("SaveFilesToFolder"));
        bool committed = false;
        if (c.CommitFirst)
            committed = task->Commit();
        // Cancel returns whether the task ends up canceled, not whether this call changed it: true
        // twice after an early cancel, false twice after a commit.
        EXPECT_EQ(task->Cancel(), c.Canceled);
        EXPECT_EQ(task->Cancel(), c.Canceled);
        if (!c.CommitFirst)
            committed = task->Commit();

        EXPECT_EQ(committed, !c.Canceled);
        EXPECT_EQ(task->Canceled(), c.Canceled);
        EXPECT_EQ(task->WaitForCancel(0), c.Canceled);
        EXPECT_EQ(task->CallbackEnabled(TQuonDone([] {})), !c.Canceled);
        // Only the refused callback writes a warning, so the log stays empty exactly when the
        // commit won.
        EXPECT_EQ(log.Lines().isEmpty(), !c.Canceled);
    }
}

TEST(TQuonTaskTest, CallbackEnabledOnlyForAnAssignedCallbackOfARunningTaskAndLogsWhyNot)
{
    struct Case {
        bool canceled;
        bool assigned;
        bool enabled;
        QStringList log;
    };
    // Both reasons are reported together when both hold, with Canceled named first. The enabled
    // case must log nothing.
    const Case cases[] = {
        {false, true, true, {}},
        {true, true, false, {"W DownloadFiles: Callback disabled (Canceled)"}},
        {false, false, false, {"W DownloadFiles: Callback disabled (Callback missing)"}},
        {true, false, false, {"W DownloadFiles: Callback disabled (Canceled, Callback missing)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "canceled " << c.canceled << ", assigned " << c.assigned);
        TTestLogCapture log(QuonLog());
        const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("DownloadFiles"));
        if (c.canceled)
            task->Cancel();
        // A default-constructed std::function holds no target, which is what counts as a missing
        // callback.
        const TQuonDone callback = c.assigned ? TQuonDone([] {}) : TQuonDone();
        EXPECT_EQ(task->CallbackEnabled(callback), c.enabled);
        EXPECT_EQ(log.Lines(), c.log);
    }
}

// An operation's background thread posts its done callback the way every operation does; whatever
// the main thread does meanwhile, the callback never runs once Cancel has returned.
TEST(TQuonTaskTest, NoCallbackRunsAfterCancelHasReturned)
{
    TTestLogCapture log(QuonLog());
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("GetProducts"));
    std::atomic<int> posted{0};
    int called = 0;
    int calledAfterCancel = 0;
    bool cancelReturned = false;
    const TQuonDone onDone = [&] {
        ++called;
        if (cancelReturned)
            ++calledAfterCancel;
    };
    // Posts one step when asked to by aRound, so that steps are posted before and after Cancel.
    std::atomic<int> round{0};
    // The thread works on locals of this test by reference. Its last access to them is the third
    // increment of posted, so the final wait for posted == 3 also keeps those locals alive long
    // enough.
    ScheduleBackground(nullptr, [&] {
        for (int i = 1; i <= 3; ++i) {
            while (round < i)
                QThread::yieldCurrentThread();
            ScheduleForeground(nullptr, [task, onDone] {
                // Check and call sit in one step on the main thread. Cancel is called on that
                // thread too, so it cannot slip in between them.
                if (task->CallbackEnabled(onDone))
                    onDone();
            });
            // Counted after the posting, so a value of 2 proves that the second step is already in
            // the queue.
            ++posted;
        }
    });

    round = 1;
    // The first step has to reach its callback, otherwise a count of zero after Cancel would prove
    // nothing.
    ASSERT_TRUE(RunLoopUntil([&] { return called == 1; }));
    round = 2;
    // Waits without running the loop: the second step is posted, but does not run before Cancel.
    const QDeadlineTimer deadline(5000);
    while (posted < 2 && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    ASSERT_EQ(posted, 2);
    task->Cancel();
    // A plain bool is enough, because both this write and the read in onDone happen on the main
    // thread.
    cancelReturned = true;
    round = 3;
    // Both conditions are needed: posted may reach 3 while the third step is still queued. Steps
    // two and three log one refusal each, which makes the two lines.
    ASSERT_TRUE(RunLoopUntil([&] { return posted == 3 && log.Lines().size() == 2; }));

    EXPECT_EQ(called, 1);
    EXPECT_EQ(calledAfterCancel, 0);
    EXPECT_EQ(log.Lines(),
        QStringList({"W GetProducts: Callback disabled (Canceled)", "W GetProducts: Callback disabled (Canceled)"}));
}

// Whoever waits for a task hears on the main thread that its background work is over: after the
// callbacks it posted and once what it held is released, canceled or not, never before; and later,
// never inside the call, when the work is over already or there was none.
TEST(TQuonTaskTest, WhenEndedTellsTheEndOfTheBackgroundWork)
{
    const struct {
        const char* Name;
        bool Cancel;
        QStringList Seen;
    } cases[] = {
        {"done", false, {"done", "first waiter", "second waiter"}},
        {"canceled", true, {"first waiter", "second waiter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLogCapture log(QuonLog());
        const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("SaveFilesToFolder"));
        // Holds the background work back until the test releases it, so everything up to that
        // point happens while the work is surely unfinished. It is shared, so the work owns its
        // own reference.
        const auto go = std::make_shared<QSemaphore>();
        QStringList seen;
        Ref<YVellObject> held = TVellObject::Create();
        // Watches the object without keeping it alive, so the waiter can tell whether the work has
        // let go of it.
        const Ref<YVellWeakReference> heldAlive = held->WeakReference();
        const TQuonDone onDone = [&seen] { seen += QStringLiteral("done"); };
        task->RunInBackground(nullptr, [task, go, held, onDone] {
            go->acquire();
            ScheduleDone(nullptr, task, onDone);
        });
        // From here on only the background function holds the object, so its end of life marks the
        // release of what the work captured.
        held = nullptr;
        task->WhenEnded([&] {
            // A wrong moment or thread adds words to the entry, so the comparison with Seen
            // catches it without separate flags.
            seen += QStringLiteral("first waiter") + (heldAlive->Exists() ? " while held" : "")
                + (OnMainThread() ? "" : " off the main thread");
        });
        task->WhenEnded([&seen] { seen += QStringLiteral("second waiter"); });
        // A task whose background work is still going accepts no second one.
        EXPECT_TRUE(FailsAssertion([&] { task->RunInBackground(nullptr, [] {}); }));
        if (c.Cancel)
            task->Cancel();
        // Gives a waiter that was told too early the chance to show up. The work still blocks on
        // the semaphore, so nothing may have been seen, even when the task is canceled.
        QCoreApplication::processEvents();
        EXPECT_TRUE(seen.isEmpty());

        go->release();
        // Waits for three entries in the first case and two in the canceled one, where the done
        // callback is skipped but both waiters still hear.
        ASSERT_TRUE(RunLoopUntil([&] { return seen.size() == c.Seen.size(); }));
        EXPECT_EQ(seen, c.Seen);
        bool toldAgain = false;
        task->WhenEnded([&toldAgain] { toldAgain = true; });
        EXPECT_FALSE(toldAgain);
        EXPECT_TRUE(RunLoopUntil([&] { return toldAgain; }));
    }

    bool told = false;
    // The task is a temporary and never had background work, yet its waiter must still be called
    // from the loop.
    TQuonTask::Create(QStringLiteral("GetProducts"))->WhenEnded([&told] { told = true; });
    EXPECT_FALSE(told);
    EXPECT_TRUE(RunLoopUntil([&] { return told; }));
}

TEST(TQuonTaskTest, FailureHandOffCallsTheFailedCallbackLaterOnTheMainThread)
{
    TTestLogCapture log(QuonLog());
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("StartSession"));
    const Ref<YQuonFriendlyError> error = Error();
    Ref<YQuonFriendlyError> received;
    bool receivedOnMainThread = false;
    // The failure form of ScheduleForeground takes the callback, the error and the task, and
    // returns before the callback runs, so received is still empty right after it.
    ScheduleForeground(
        [&](const Ref<YQuonFriendlyError>& anError) {
            received = anError;
            receivedOnMainThread = OnMainThread();
        },
        error, task);

    EXPECT_FALSE(received);
    ASSERT_TRUE(RunLoopUntil([&] { return bool(received); }));
    // The callback gets the very error object that was handed in, not an equal one.
    EXPECT_TRUE(received->IsIdentical(error.Get()));
    EXPECT_TRUE(receivedOnMainThread);
    EXPECT_EQ(log.Lines(), QStringList({"W StartSession: Error=" + error->Info()}));
}

TEST(TQuonTaskTest, FailureHandOffFromABackgroundThread)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("GetProducts"));
    const Ref<YQuonFriendlyError> error = Error();
    bool receivedOnMainThread = false;
    bool received = false;
    ScheduleBackground(nullptr, [&, task, error] {
        ScheduleForeground(
            [&](const Ref<YQuonFriendlyError>&) {
                receivedOnMainThread = OnMainThread();
                // Set last, because this flag ends the wait and the thread result must be stored
                // by then.
                received = true;
            },
            error, task);
    });

    ASSERT_TRUE(RunLoopUntil([&] { return received; }));
    EXPECT_TRUE(receivedOnMainThread);
}

TEST(TQuonTaskTest, FailedCallbackPostedBeforeCancelButRunAfterItIsNotCalled)
{
    TTestLogCapture log(QuonLog());
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("PrepareProductDownload"));
    const Ref<YQuonFriendlyError> error = Error();
    bool called = false;
    ScheduleForeground([&](const Ref<YQuonFriendlyError>&) { called = true; }, error, task);
    task->Cancel();

    // The error is logged even for a canceled task, followed by the refusal, so two lines show
    // that the step has run.
    ASSERT_TRUE(RunLoopUntil([&] { return log.Lines().size() == 2; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Lines(),
        QStringList({"W PrepareProductDownload: Error=" + error->Info(),
            "W PrepareProductDownload: Callback disabled (Canceled)"}));
}

TEST(TQuonTaskTest, FailureHandOffWithoutCallbackOnlyLogs)
{
    TTestLogCapture log(QuonLog());
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("SaveFilesToFolder"));
    // A missing callback is allowed here: the error is still logged, and the step ends with the
    // refusal.
    ScheduleForeground(TQuonFailed(), Error(), task);

    ASSERT_TRUE(RunLoopUntil([&] { return log.Lines().size() == 2; }));
    EXPECT_EQ(log.Lines().last(), "W SaveFilesToFolder: Callback disabled (Callback missing)");
}

TEST(TQuonTaskTest, FailureHandOffNeedsErrorAndTask)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("GetProducts"));
    const TQuonFailed onFailed = [](const Ref<YQuonFriendlyError>&) {};
    // Unlike the callback, the error and the task are required, and the assertion fails in the
    // call itself, not later in the loop.
    EXPECT_TRUE(FailsAssertion([&] { ScheduleForeground(onFailed, nullptr, task); }));
    EXPECT_TRUE(FailsAssertion([&] { ScheduleForeground(onFailed, Error(), nullptr); }));
}
