#include "TQuonProgressMailbox.h"
#include "SessionTesting.h"
#include "TQuonTask.h"
#include "TestLoop.h"

#include <QCoreApplication>
#include <QList>
#include <gtest/gtest.h>
#include <thread>

namespace {

class TQuonProgressMailboxTest : public ::testing::Test
{
protected:
    // A mailbox whose reports go to fDelivered; anOnDelivered runs after each.
    Ref<TQuonProgressMailbox> NewMailbox(std::function<void()> anOnDelivered = nullptr)
    {
        return TQuonProgressMailbox::Create(
            fTask, [this, anOnDelivered](const QString& aFileName, qint64 aSize, qint64 aPosition) {
                fDelivered += {aFileName, aSize, aPosition};
                if (anOnDelivered)
                    anOnDelivered();
            });
    }

    // Posts the reports on a thread of their own while the main thread waits for it: a post that
    // waited for the main thread would never return.
    static void PostFromThread(const Ref<TQuonProgressMailbox>& aMailbox, const QList<TProgress>& aReports)
    {
        std::thread poster([&] {
            for (const TProgress& report : aReports)
                aMailbox->Post(report.FileName, report.Size, report.Position);
        });
        poster.join();
    }

    // Runs the main loop until everything posted so far has run.
    static void Flush()
    {
        bool flushed = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&flushed] { flushed = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(RunLoopUntil([&flushed] { return flushed; }));
    }

    Ref<YQuonInternalTask> fTask = TQuonTask::Create(QStringLiteral("DownloadFiles"));
    QList<TProgress> fDelivered;
};

} // namespace

// Reports that come while the main thread is busy merge into the latest, but no file's first or last
// report goes; they arrive in order.
TEST_F(TQuonProgressMailboxTest, KeepsTheLatestAndEachFilesFirstAndLast)
{
    const struct {
        const char* Name;
        QList<TProgress> Posted;
        QList<TProgress> Delivered;
    } cases[] = {
        {"one file", {{"a", 30, 0}, {"a", 30, 10}, {"a", 30, 20}, {"a", 30, 30}}, {{"a", 30, 0}, {"a", 30, 30}}},
        {"a single report", {{"a", 30, 30}}, {{"a", 30, 30}}},
        {"files of one report each", {{"a", 60, 30}, {"b", 60, 60}}, {{"a", 60, 30}, {"b", 60, 60}}},
        {"a file change between",
            {{"a", 60, 0}, {"a", 60, 10}, {"a", 60, 30}, {"b", 60, 30}, {"b", 60, 45}, {"b", 60, 60}},
            {{"a", 60, 0}, {"a", 60, 30}, {"b", 60, 30}, {"b", 60, 60}}},
        {"a stall and no end", {{"a", 90, 0}, {"a", 90, 40}, {"a", 90, 40}}, {{"a", 90, 0}, {"a", 90, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fDelivered.clear();
        PostFromThread(NewMailbox(), c.Posted);
        Flush();
        EXPECT_EQ(fDelivered, c.Delivered);
    }
}

// Once the main thread took the reports, the next ones wake it up again; those merge among themselves.
TEST_F(TQuonProgressMailboxTest, ReportsAfterADeliveryComeToo)
{
    const Ref<TQuonProgressMailbox> mailbox = NewMailbox();
    PostFromThread(mailbox, {{"a", 30, 0}, {"a", 30, 10}});
    Flush();
    PostFromThread(mailbox, {{"a", 30, 20}, {"a", 30, 30}});
    Flush();
    EXPECT_EQ(fDelivered, (QList<TProgress>{{"a", 30, 0}, {"a", 30, 10}, {"a", 30, 30}}));
}

// Reports still waiting when the task is canceled never reach the callback, also where the callback
// itself cancels.
TEST_F(TQuonProgressMailboxTest, NothingArrivesAfterCancel)
{
    PostFromThread(NewMailbox(), {{"a", 60, 0}, {"a", 60, 30}, {"b", 60, 30}});
    fTask->Cancel();
    Flush();
    EXPECT_EQ(fDelivered, QList<TProgress>());

    fTask = TQuonTask::Create(QStringLiteral("DownloadFiles"));
    PostFromThread(NewMailbox([this] { fTask->Cancel(); }), {{"a", 60, 0}, {"a", 60, 30}, {"b", 60, 30}});
    Flush();
    EXPECT_EQ(fDelivered, (QList<TProgress>{{"a", 60, 0}}));
}
