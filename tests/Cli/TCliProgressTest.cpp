#include "TCliProgress.h"
#include "TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class TCliProgressTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    TCliProgress::TWrite Collect()
    {
        return [this](const QString& aText) { fWritten += aText; };
    }

    QString fWritten;
};

} // namespace

// Without a terminal: a line when a file starts and at each tenth of the whole; without a total, at
// each 10 MB of the file.
TEST_F(TCliProgressTest, PlainLines)
{
    TCliProgress progress(false, Collect());
    for (const qint64 position : {0, 50'000, 99'999, 100'000, 150'000, 1'000'000})
        progress.Report(QStringLiteral("a.cab"), 1'000'000, position);
    progress.Report(QStringLiteral("b.cab"), 1'000'000, 1'000'000);
    for (const qint64 position : {0, 9'999'999, 10'000'000, 25'000'000})
        progress.Report(QStringLiteral("c.cab"), 0, position);
    progress.Finish();
    EXPECT_EQ(fWritten,
        QStringLiteral("a.cab 0.0 / 1.0 MB\na.cab 0.1 / 1.0 MB\na.cab 1.0 / 1.0 MB\nb.cab 1.0 / 1.0 MB\n"
                       "c.cab 0.0 MB\nc.cab 10.0 MB\nc.cab 25.0 MB\n"));
}

TEST_F(TCliProgressTest, TerminalLineIsRedrawn)
{
    TCliProgress progress(true, Collect());
    progress.Report(QStringLiteral("setup.exe"), 3'000'000, 1'000'000);
    progress.Report(QStringLiteral("setup.exe"), 3'000'000, 3'000'000);
    progress.Report(QStringLiteral("data.cab"), 0, 1'500'000);
    progress.Finish();
    progress.Finish();
    // Spaces cover what is left of a longer line: no terminal needs to know an escape sequence.
    const QString longer = QStringLiteral("setup.exe [##############################] 3.0 / 3.0 MB");
    const QString shorter = QStringLiteral("data.cab 1.5 MB");
    EXPECT_EQ(fWritten,
        QStringLiteral("\rsetup.exe [##########--------------------] 1.0 / 3.0 MB\r") + longer + u'\r' + shorter
            + QString(longer.size() - shorter.size(), u' ') + u'\n');
}

// The terminal's line is drawn at most 25 times a second, but at once for a file's first report, after
// a broken connection and at the end.
TEST_F(TCliProgressTest, TerminalLineIsDrawnAtAPace)
{
    qint64 now = 0;
    TCliProgress progress(true, Collect(), [&now] { return now; });
    const struct {
        qint64 Time;
        const char* FileName;
        qint64 Position;
    } steps[] = {
        {0, "a.cab", 0}, {10, "a.cab", 500'000}, // too soon
        {40, "a.cab", 1'000'000}, {45, "b.cab", 1'000'000}, // a new file
        {50, "b.cab", 2'000'000}, // too soon
        {55, nullptr, 0}, // the connection breaks
        {60, "b.cab", 2'500'000}, {65, "b.cab", 3'000'000}, // the end
    };
    for (const auto& step : steps) {
        now = step.Time;
        if (step.FileName)
            progress.Report(QString::fromUtf8(step.FileName), 3'000'000, step.Position);
        else
            progress.Retrying(1, rrConnectionBroke);
    }
    progress.Finish();
    EXPECT_EQ(fWritten,
        QStringLiteral("\ra.cab [------------------------------] 0.0 / 3.0 MB"
                       "\ra.cab [##########--------------------] 1.0 / 3.0 MB"
                       "\rb.cab [##########--------------------] 1.0 / 3.0 MB\n"
                       "Spojenie sa prerušilo, skúšam znova (1. pokus)...\n"
                       "\rb.cab [#########################-----] 2.5 / 3.0 MB"
                       "\rb.cab [##############################] 3.0 / 3.0 MB\n"));
}

// After a few seconds of data the line tells the speed and the time left; not after a broken
// connection until the download has gone on as long again.
TEST_F(TCliProgressTest, LineTellsTheSpeedAndTheTimeLeft)
{
    qint64 now = 0;
    TCliProgress progress(true, Collect(), [&now] { return now; });
    progress.Report(QStringLiteral("a.cab"), 250'000'000, 0);
    now = 3000;
    progress.Report(QStringLiteral("a.cab"), 250'000'000, 33'600'000);
    now = 3100;
    progress.Retrying(1, rrConnectionBroke);
    now = 3200;
    progress.Report(QStringLiteral("a.cab"), 250'000'000, 33'600'000);
    progress.Finish();
    EXPECT_EQ(fWritten,
        QStringLiteral("\ra.cab [------------------------------] 0.0 / 250.0 MB"
                       "\ra.cab [####--------------------------] 33.6 / 250.0 MB 11.2 MB/s, zostáva 20 s\n"
                       "Spojenie sa prerušilo, skúšam znova (1. pokus)...\n"
                       "\ra.cab [####--------------------------] 33.6 / 250.0 MB\n"));
}
