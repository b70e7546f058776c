/*
 * Exercises the moves of work between the main thread and background threads: procedures scheduled
 * in the background, steps posted to the main thread or waited for there, and what becomes of
 * exceptions they raise. Posted steps run only while the main loop turns, so the tests schedule
 * work, drop their own references, check that nothing has happened yet and then turn the loop with
 * RunLoopUntil. Weak references show when a context or a capture is released. The fixture gathers
 * the log lines and the escaped exceptions that the tests compare at their end.
 */
#include "Coop.h"
#include "EVellException.h"
#include "TVellObject.h"
#include "TVellString.h"
#include "TestLogCapture.h"
#include "TestLoop.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <pthread.h>
#include <thread>

// Thrown by procedures that raise something that is not an exception object.
struct TNotAnException { };

namespace {

// Needs a living QCoreApplication: the main thread is taken to be the one its object belongs to.
bool OnMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The log's thread marker for a thread other than the main one.
QString PrefixOf(quint32 aThreadId)
{
    return QLatin1Char('#') + IdentityIdentifierOf(aThreadId) + QLatin1Char('.');
}

// Catches the "Coop" log and what reaches the program's handler for escaped exceptions.
class CoopTest : public ::testing::Test
{
protected:
    CoopTest()
    {
        // The handler notes the thread it is called on, so "Broken" handled on the main thread is
        // kept as "Broken (main)". The lock allows for a call from another thread while the test
        // reads the list.
        SetEscapedExceptionHandler([this](const std::exception& anException) {
            QMutexLocker locker(&fMutex);
            fHandled += QString::fromUtf8(anException.what()) + (OnMainThread() ? " (main)" : " (other)");
        });
    }
    // The handler holds a pointer to this fixture, so it has to be taken out before the members
    // go.
    ~CoopTest() override { SetEscapedExceptionHandler(nullptr); }

    // Returns a copy made under the lock, so it can be polled while work is still running. The
    // mutex is not recursive: calling this with fMutex held would deadlock.
    QStringList Handled() const
    {
        QMutexLocker locker(&fMutex);
        return fHandled;
    }

    TTestLogCapture fLog{CoopLog()};
    mutable QMutex fMutex;
    QStringList fHandled;
};

} // namespace

TEST_F(CoopTest, ScheduleBackgroundRunsOnAnotherThreadAndKeepsTheContextUntilTheProcedureEnded)
{
    Ref<YVellObject> context = TVellObject::Create();
    const Ref<YVellWeakReference> contextAlive = context->WeakReference();
    std::atomic<bool> release{false};
    std::atomic<bool> ranOnMainThread{true};
    // The procedure spins until released, so it cannot have ended when the context is checked
    // below.
    ScheduleBackground(context, [&] {
        ranOnMainThread = OnMainThread();
        while (!release)
            QThread::yieldCurrentThread();
    });
    // With the test's own reference gone, only the scheduled work can keep the context alive.
    context = nullptr;

    EXPECT_TRUE(contextAlive->Exists());
    release = true;
    ASSERT_TRUE(RunLoopUntil([&] { return !contextAlive->Exists(); }));
    EXPECT_FALSE(ranOnMainThread);
    EXPECT_TRUE(fLog.Lines().isEmpty());
}

TEST_F(CoopTest, NoProcedureDoesNothingAndKeepsNoContext)
{
    Ref<YVellObject> context = TVellObject::Create();
    const Ref<YVellWeakReference> contextAlive = context->WeakReference();
    ScheduleBackground(context, nullptr);
    ScheduleForeground(context, nullptr);
    ExecuteForeground(nullptr);
    context = nullptr;

    // The loop has not run since the calls, so the context must not be held even for a moment.
    EXPECT_FALSE(contextAlive->Exists());
    EXPECT_TRUE(fLog.Lines().isEmpty());
    EXPECT_TRUE(Handled().isEmpty());
}

// The end of background work is told on the main thread once nothing of it is left: the procedure
// has returned or raised, what it captured and the context are released, and the steps it posted
// (and the handler of what it raised) have run.
TEST_F(CoopTest, TheEndOfBackgroundWorkIsToldOnTheMainThreadOnceNothingOfItIsLeft)
{
    const struct {
        const char* Name;
        bool HasProcedure;
        bool Raises;
        QStringList Seen;
    } cases[] = {
        {"no procedure", false, false, {"ended"}},
        {"the procedure returns", true, false, {"posted step", "ended"}},
        // Last: the handler's list keeps what it saw.
        {"the procedure raises", true, true, {"posted step", "ended after the handler"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<YVellObject> context = TVellObject::Create();
        const Ref<YVellWeakReference> contextAlive = context->WeakReference();
        Ref<YVellObject> captured = TVellObject::Create();
        const Ref<YVellWeakReference> capturedAlive = captured->WeakReference();
        QStringList seen;
        TVellReferenceToProcedure procedure;
        if (c.HasProcedure)
            procedure = [captured, raises = c.Raises, &seen] {
                ScheduleForeground(nullptr, [&seen] { seen += QStringLiteral("posted step"); });
                if (raises)
                    throw EVellError("Broken");
            };
        // From here on only the procedure's capture keeps this object alive.
        captured = nullptr;
        // The procedure is moved in: a copy left in the local variable would keep the captured
        // object alive past the end step, which would then add " with the captures".
        ScheduleBackground(context, std::move(procedure), [&] {
            // Each condition adds its own words, so one text comparison covers them together. A
            // clean return gives plain "ended"; after a raise the handler's list is no longer
            // empty, which gives "ended after the handler".
            seen += QStringLiteral("ended") + (OnMainThread() ? "" : " off the main thread")
                + (contextAlive->Exists() ? " with the context" : "")
                + (capturedAlive->Exists() ? " with the captures" : "")
                + (Handled().isEmpty() ? "" : " after the handler");
        });
        context = nullptr;

        // Holds even without a procedure: the end step is posted to the main thread, not called
        // from within ScheduleBackground.
        EXPECT_TRUE(seen.isEmpty());
        ASSERT_TRUE(RunLoopUntil([&] { return seen.size() == c.Seen.size(); }));
        EXPECT_EQ(seen, c.Seen);
    }
}

// A library frees its per-thread state as the thread ends, after the procedure and the end step: the
// program's end waits for that too.
TEST_F(CoopTest, WaitForBackgroundThreadsReturnsAfterTheThreadsPerThreadStateIsFreed)
{
    // The key's destructor is a plain function pointer and can capture nothing, so the flag and
    // the key are static.
    static std::atomic<bool> freed;
    freed = false;
    static pthread_key_t key;
    // The static initializer creates the key once per process, even when the test is repeated; the
    // flag is reset on each run instead.
    static const int created = pthread_key_create(&key, [](void*) {
        // A library that takes its time to free.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        freed = true;
    });
    ASSERT_EQ(created, 0);
    // A key's destructor runs only for a value that is not null; the key's own address serves as
    // one.
    ScheduleBackground(nullptr, [] { pthread_setspecific(key, &key); });
    WaitForBackgroundThreads(10000);
    EXPECT_TRUE(freed);
}

TEST_F(CoopTest, WaitForBackgroundThreadsGivesUpOnAThreadThatRunsOn)
{
    std::atomic<bool> release = false;
    ScheduleBackground(nullptr, [&release] {
        while (!release)
            std::this_thread::yield();
    });
    // The thread cannot end before release is set below, so reaching the next line shows that the
    // wait gave up.
    WaitForBackgroundThreads(50);
    release = true;
    // The thread reads a variable of this function, so it is given time to end before the function
    // returns.
    WaitForBackgroundThreads(10000);
}

TEST_F(CoopTest, ScheduleForegroundOnTheMainThreadRunsTheStepLaterOnTheMainThread)
{
    Ref<YVellObject> context = TVellObject::Create();
    const Ref<YVellWeakReference> contextAlive = context->WeakReference();
    bool ran = false;
    bool ranOnMainThread = false;
    ScheduleForeground(context, [&] {
        ran = true;
        ranOnMainThread = OnMainThread();
    });
    context = nullptr;

    EXPECT_FALSE(ran);
    ASSERT_TRUE(RunLoopUntil([&] { return ran && !contextAlive->Exists(); }));
    EXPECT_TRUE(ranOnMainThread);
}

TEST_F(CoopTest, StepsPostedFromOneBackgroundThreadRunOnTheMainThreadInOrder)
{
    QStringList ran;
    std::atomic<bool> posted{false};
    ScheduleBackground(nullptr, [&] {
        // The name is captured by value because the loop variable is gone by the time the step
        // runs.
        for (const QString name : {"A", "B", "C"})
            ScheduleForeground(nullptr, [&ran, name] { ran += name + (OnMainThread() ? "" : " off main"); });
        posted = true;
    });

    ASSERT_TRUE(RunLoopUntil([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, QStringList({"A", "B", "C"}));
    EXPECT_TRUE(posted);
}

TEST_F(CoopTest, ExecuteForegroundFromABackgroundThreadWaitsForTheStepOnTheMainThread)
{
    int steps = 0; // touched by the main thread only, read by the background thread after each wait
    std::atomic<int> seenAfterReturn{-1};
    std::atomic<bool> done{false};
    ScheduleBackground(nullptr, [&] {
        // A step off the main thread would add 100: two on the main thread give 2, one astray
        // gives 101.
        ExecuteForeground([&] { steps += OnMainThread() ? 1 : 100; });
        ExecuteForeground([&] { steps += OnMainThread() ? 1 : 100; });
        seenAfterReturn = steps;
        done = true;
    });

    ASSERT_TRUE(RunLoopUntil([&] { return bool(done); }));
    EXPECT_EQ(seenAfterReturn, 2);
}

TEST_F(CoopTest, ExecuteForegroundOnTheMainThreadRunsAtOnce)
{
    bool ran = false;
    // The loop is not turned here, so a step merely posted would leave ran false.
    ExecuteForeground([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(CoopTest, AnExceptionInAnExecutedStepIsLoggedAndRaisedAgainInTheWaitingThread)
{
    std::atomic<quint32> backgroundThreadId{0};
    QString caught;
    std::atomic<bool> done{false};
    ScheduleBackground(nullptr, [&] {
        backgroundThreadId = CurrentThreadId();
        try {
            ExecuteForeground([] { throw EVellError("Progress failed at %d", {42}); });
        } catch (const EVellError& e) {
            caught = e.Message();
        }
        // Set last: once the main thread sees it, the text written to caught is complete and can
        // be read.
        done = true;
    });

    ASSERT_TRUE(RunLoopUntil([&] { return bool(done); }));
    EXPECT_EQ(caught, "Progress failed at 42");
    EXPECT_EQ(fLog.Lines(),
        QStringList(
            {"E " + PrefixOf(backgroundThreadId) + "ExecuteForeground(procedure) EVellError: Progress failed at 42"}));
    // The waiting thread caught the exception, so it did not escape to the program's handler.
    EXPECT_TRUE(Handled().isEmpty());
}

TEST_F(CoopTest, AnExceptionInAnExecutedStepOnTheMainThreadIsLoggedWithoutPrefix)
{
    // The thrown type survives being logged and raised again, even though it does not derive from
    // std::exception.
    EXPECT_THROW(ExecuteForeground([] { throw TNotAnException(); }), TNotAnException);
    EXPECT_EQ(fLog.Lines(), QStringList({"E ExecuteForeground(procedure) Non-standard exception: TNotAnException"}));
}

namespace {

// A way to make work raise: the log line expected for it (%1 stands for the prefix of the thread that
// scheduled the work) and what the program's handler receives.
struct EscapedExceptionCase {
    const char* name;
    // May write the thread id from a background thread after it has returned, so the caller's
    // variable must outlive the work.
    std::function<void(const Ref<YVellObject>& aContext, std::atomic<quint32>& rSchedulingThreadId)> raise;
    QString expectedLogLine;
    QString expectedHandled;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the struct;
// without it a failure would print the case as raw bytes.
void PrintTo(const EscapedExceptionCase& aCase, std::ostream* anOutput)
{
    *anOutput << aCase.name;
}

class CoopEscapedExceptionTest : public CoopTest, public ::testing::WithParamInterface<EscapedExceptionCase>
{ };

const EscapedExceptionCase kEscapedExceptionCases[] = {
    {"exception object from a background procedure",
        [](const Ref<YVellObject>& aContext, std::atomic<quint32>& rSchedulingThreadId) {
            // The log names the scheduling thread, not the raising one: the main thread schedules
            // here, so %1 becomes empty.
            rSchedulingThreadId = MainThreadId();
            ScheduleBackground(aContext, [] { throw EVellError("Broken"); });
        },
        "E %1ScheduleBackground(\"Session\", procedure) EVellError: Broken", "Broken (main)"},
    {"non-standard object from a background procedure",
        [](const Ref<YVellObject>& aContext, std::atomic<quint32>& rSchedulingThreadId) {
            rSchedulingThreadId = MainThreadId();
            ScheduleBackground(aContext, [] { throw TNotAnException(); });
        },
        "E %1ScheduleBackground(\"Session\", procedure) Non-standard exception: TNotAnException",
        "Unknown exception (main)"},
    {"posted step scheduled by a background thread",
        [](const Ref<YVellObject>& aContext, std::atomic<quint32>& rSchedulingThreadId) {
            // The outer work gets no context, so "Session" in the log can only come from the
            // posted step.
            ScheduleBackground(nullptr, [aContext, &rSchedulingThreadId] {
                rSchedulingThreadId = CurrentThreadId();
                ScheduleForeground(aContext, [] { throw EVellError("Callback failed"); });
            });
        },
        "E %1ScheduleForeground(\"Session\", procedure) EVellError: Callback failed", "Callback failed (main)"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Coop, CoopEscapedExceptionTest, ::testing::ValuesIn(kEscapedExceptionCases));

TEST_P(CoopEscapedExceptionTest, IsLoggedAndHandedToTheProgramsHandlerOnTheMainThreadAndLaterStepsStillRun)
{
    // A string object as context, because the log line shows the context by its text, "Session".
    Ref<YVellObject> context = TVellString::Create(QStringLiteral("Session"));
    const Ref<YVellWeakReference> contextAlive = context->WeakReference();
    std::atomic<quint32> schedulingThreadId{0};
    GetParam().raise(context, schedulingThreadId);
    context = nullptr;
    bool laterStepRan = false;
    ScheduleForeground(nullptr, [&] { laterStepRan = true; });

    // The handler's call, the later step and the context's release come in no fixed order when a
    // background thread raises, so the loop turns until the three have happened.
    ASSERT_TRUE(RunLoopUntil([&] { return Handled().size() == 1 && laterStepRan && !contextAlive->Exists(); }));
    const QString prefix = schedulingThreadId == MainThreadId() ? QString() : PrefixOf(schedulingThreadId);
    EXPECT_EQ(fLog.Lines(), QStringList({GetParam().expectedLogLine.arg(prefix)}));
    EXPECT_EQ(Handled(), QStringList({GetParam().expectedHandled}));
}
