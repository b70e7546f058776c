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
    EXPECT_EQ(fWritten,
        QStringLiteral("\r\x1b[Ksetup.exe [##########--------------------] 1.0 / 3.0 MB"
                       "\r\x1b[Ksetup.exe [##############################] 3.0 / 3.0 MB"
                       "\r\x1b[Kdata.cab 1.5 MB\n"));
}
