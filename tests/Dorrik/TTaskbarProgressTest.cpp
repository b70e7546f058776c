/*
 * Watches, over a private session bus, the launcher signals a progress object sends, and checks
 * the range it keeps. The listener sits on a second connection, so signals really travel over the
 * bus and arrive only while the event loop runs. The fixture first proves the subscription with
 * probe signals, then creates the progress object and discards its first hide. Tests then drive
 * the object and compare the collected texts in order.
 */
#include "TTaskbarProgress.h"
#include "TestLoop.h"
#include "TestSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString kProbeId = QStringLiteral("application://probe.desktop");

// Notes the launcher entry updates on the bus as "visible=true" or "progress=0.5".
class LauncherEntryListener : public QObject
{
    Q_OBJECT

public:
    QStringList Updates;
    bool ProbeHeard = false;

public slots:
    void Update(const QDBusMessage& aMessage)
    {
        const QList<QVariant> arguments = aMessage.arguments();
        // Once heard, the probe stays heard, whatever signals follow. A missing argument gives an
        // invalid QVariant, whose empty text matches neither id.
        ProbeHeard = ProbeHeard || arguments.value(0).toString() == kProbeId;
        if (arguments.value(0).toString() != QStringLiteral("application://zbernik.desktop"))
            return;
        // A nested map arrives still packed as a QDBusArgument, so it needs the cast. QVariantMap
        // runs in key order, with "progress" before "progress-visible": a result of "visible=true"
        // followed by "progress=0" therefore comes from two signals, not one.
        const QVariantMap properties = qdbus_cast<QVariantMap>(arguments.value(1));
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            Updates += (it.key() == QStringLiteral("progress-visible") ? QStringLiteral("visible=")
                                                                       : it.key() + QLatin1Char('='))
                + it.value().toString();
    }
};

class TTaskbarProgressTest : public PrivateSessionBusTest
{
protected:
    void SetUp() override
    {
        PrivateSessionBusTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves only that function, so the failure has to be
        // asked for here.
        if (HasFatalFailure())
            return;
        // The empty service and path match every sender and object path, so the probe's own path
        // gets through as well.
        ASSERT_TRUE(fListenerBus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
            QStringLiteral("Update"), &fListener, SLOT(Update(QDBusMessage))));
        // The subscription takes effect some time later: probes go out until one is heard.
        ASSERT_TRUE(RunLoopUntil([this] {
            QDBusMessage probe = QDBusMessage::createSignal(QStringLiteral("/probe"),
                QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
            // The probe has its own id, so the listener notes that it came but adds nothing to
            // Updates.
            probe << kProbeId << QVariantMap();
            QDBusConnection::sessionBus().send(probe);
            return fListener.ProbeHeard;
        }));
        // Creation hides.
        fProgress = TTaskbarProgress::Create();
        ASSERT_TRUE(RunLoopUntil([this] { return !fListener.Updates.isEmpty(); }));
        ASSERT_EQ(fListener.Updates, QStringList{"visible=false"});
        fListener.Updates.clear();
    }

    // connectToBus returns an existing connection when the name is already in use; giving up the
    // name lets the next test open a new one.
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("launcher")); }

    // The updates that arrived up to a last Hide, which ends every run.
    QStringList UpdatesUntilHidden()
    {
        // The wait's result is not checked: if the hide does not arrive, the list comes back as it
        // stands and the caller's comparison fails.
        fProgress->Hide();
        RunLoopUntil([this] { return fListener.Updates.endsWith(QStringLiteral("visible=false")); });
        return fListener.Updates;
    }

    // The probe leaves through sessionBus() and has to be heard here, so both connections must
    // lead to the same bus.
    QDBusConnection fListenerBus
        = QDBusConnection::connectToBus(PrivateSessionBus::Instance().Address(), QStringLiteral("launcher"));
    LauncherEntryListener fListener;
    Ref<YTaskbarProgress> fProgress;
};

} // namespace

TEST_F(TTaskbarProgressTest, KeepsMinPositionAndMaxInOrder)
{
    // Each case takes a new object through its steps. A bound that would cross the other stops at
    // it, and the position is pulled along: after Min 10 the position is 10, and Max 5 then
    // becomes 10 as well.
    enum TOperation { Min, Max, Position };
    const struct {
        const char* Name;
        std::vector<std::pair<TOperation, int>> Steps;
        int Min, Max, Position;
    } cases[] = {
        {"at creation", {}, 0, 100, 0},
        {"max below min becomes min", {{Min, 10}, {Max, 5}}, 10, 10, 10},
        {"min above max becomes max", {{Min, 200}}, 100, 100, 100},
        {"position above max", {{Max, 1000}, {Position, 2000}}, 0, 1000, 1000},
        {"position below min", {{Min, -5}, {Position, -50}}, -5, 100, -5},
        {"raising min raises the position", {{Position, 30}, {Min, 40}}, 40, 100, 40},
        {"lowering max lowers the position", {{Position, 80}, {Max, 60}}, 0, 60, 60},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        const Ref<YTaskbarProgress> progress = TTaskbarProgress::Create();
        for (const auto& [operation, value] : test.Steps) {
            if (operation == Min)
                progress->SetMin(value);
            else if (operation == Max)
                progress->SetMax(value);
            else
                progress->SetPosition(value);
        }
        EXPECT_EQ(progress->Min(), test.Min);
        EXPECT_EQ(progress->Max(), test.Max);
        EXPECT_EQ(progress->Position(), test.Position);
    }
}

TEST_F(TTaskbarProgressTest, OnlyTheDeterminateStateShowsTheBar)
{
    fProgress->SetMax(1000);
    fProgress->Show(psIndeterminate);
    // Nothing goes out for this while the bar is hidden; the 250 of 1000 appears as 0.25 once the
    // determinate state is shown. The later 2000 is cut to 1000 and sent as 1.
    fProgress->SetPosition(250);
    fProgress->Show(psDeterminate);
    fProgress->SetPosition(2000);

    EXPECT_EQ(UpdatesUntilHidden(),
        QStringList({"visible=false", "visible=true", "progress=0.25", "progress=1", "visible=false"}));
}

TEST_F(TTaskbarProgressTest, DestructionHidesTheBar)
{
    fProgress->Show(psDeterminate);
    // Drops the fixture's reference, and with it the object, whose end sends the hide.
    fProgress = nullptr;

    EXPECT_TRUE(RunLoopUntil([this] { return fListener.Updates.size() == 3; }));
    EXPECT_EQ(fListener.Updates, QStringList({"visible=true", "progress=0", "visible=false"}));
}

// Every dock wakes up for each signal: a value goes out once, at most four times a second, but the
// full bar at once, before the bar hides.
TEST_F(TTaskbarProgressTest, SendsAValueOnceAndAtMostFourTimesASecond)
{
    // The test's own clock, in milliseconds, read by the progress object through the reference, so
    // no real waiting is needed.
    qint64 now = 0;
    fProgress = TTaskbarProgress::Create([&now] { return now; });
    // The new one's hide at creation and the old one's at its end.
    ASSERT_TRUE(RunLoopUntil([this] { return fListener.Updates.size() == 2; }));
    fListener.Updates.clear();
    fProgress->SetMax(1000);
    fProgress->Show(psDeterminate);
    // A value is compared with the last one sent, not the last one set: 100 is held back at time
    // 100, yet setting the same 100 at time 250 sends 0.1. The next sending is then due at 500, so
    // 200 fails at 499, 249 milliseconds after the last, and passes one millisecond later.
    const struct {
        qint64 Time;
        int Position;
    } steps[] = {
        {0, 0}, // as shown
        {100, 100}, // too soon after the shown value
        {250, 100}, {300, 200}, // too soon
        {499, 200}, // too soon
        {500, 200}, {600, 200}, // repeated
        {900, 200}, // repeated
        {1000, 300}, {1010, 1000}, // the full bar, however soon
        {1020, 1000}, // repeated
    };
    for (const auto& step : steps) {
        now = step.Time;
        fProgress->SetPosition(step.Position);
    }

    EXPECT_EQ(UpdatesUntilHidden(),
        QStringList({"visible=true", "progress=0", "progress=0.1", "progress=0.2", "progress=0.3", "progress=1",
            "visible=false"}));
}

#include "TTaskbarProgressTest.moc"
