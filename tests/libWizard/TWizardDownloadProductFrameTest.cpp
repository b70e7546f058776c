#include "TWizardDownloadProductFrame.h"
#include "TQuonAuthorization.h"
#include "TQuonClient.h"
#include "TQuonProduct.h"
#include "TQuonSession.h"
#include "TVellVersion.h"
#include "TWapiConfig.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// A page that is never presented, so no call starts; the progress is fed by hand.
class TWizardDownloadProductFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(fPrevious); }

    static TWizardDownloadProductFrame* NewFrame(const TQuonProgressPacer::TClock& aClock = nullptr)
    {
        const Ref<YQuonProduct> product = TQuonProduct::Create(QStringLiteral("Alpha 10"),
            TVellVersion::Create(10, 1, 0, 0), Opt<QDate>(), QStringLiteral("DEMO-1010"), QDate(2030, 12, 31), true);
        const Ref<YQuonClient> client = TQuonClient::Create(TVellVersion::Create(1, 1, 0, 648), clSK);
        const Ref<YQuonSession> session = TQuonSession::Create(
            qbSK, QStringLiteral("https://localhost.invalid/api/"), client, TWapiConfig::Create());
        return new TWizardDownloadProductFrame(product,
            TQuonAuthorization::Create(QStringLiteral("demo"), QStringLiteral("demo")), session, nullptr, nullptr,
            aClock);
    }

    const QLocale fPrevious;
};

} // namespace

TEST_F(TWizardDownloadProductFrameTest, LabelAndBarFollowTheProgress)
{
    const struct {
        qint64 Size;
        qint64 Position;
        const char* Label;
        int Bar;
    } cases[] = {
        {0, 512'000, "0.5 MB", 0}, // the total is not known: the bar stays
        {2'000'000'000, 1'234'567'890, "1,234.6 / 2,000.0 MB", 617},
        {3'000'000'000'000, 2'999'999'999'999, "3,000,000.0 / 3,000,000.0 MB", 999}, // truncated, 64-bit
        {52'428'800, 52'428'800, "52.4 / 52.4 MB", 1000},
        {52'428'800, 0, "0.0 / 52.4 MB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        std::unique_ptr<TWizardDownloadProductFrame> frame(NewFrame());
        auto* label = frame->findChild<QLabel*>(QStringLiteral("ProgressLabel"));
        auto* bar = frame->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        ASSERT_TRUE(label && bar);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 1000);
        EXPECT_EQ(frame->TaskbarProgress()->Max(), 1000);
        EXPECT_EQ(label->text(), QString());
        frame->Progress(QStringLiteral("setup.exe"), c.Size, c.Position);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.Label));
        EXPECT_EQ(bar->value(), c.Bar);
        EXPECT_EQ(frame->TaskbarProgress()->Position(), c.Bar);
    }
}

// While the download pauses after a broken connection, the label says so and the bar stays; the next
// report brings the usual text back at once, however soon it comes.
TEST_F(TWizardDownloadProductFrameTest, LabelTellsAPauseAfterABrokenConnection)
{
    std::unique_ptr<TWizardDownloadProductFrame> frame(NewFrame([] { return 0; }));
    auto* caption = frame->findChild<QLabel*>(QStringLiteral("FileNameLabel"));
    auto* bar = frame->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    ASSERT_TRUE(caption && bar);
    EXPECT_EQ(caption->text(), QStringLiteral("Sťahovanie súborov..."));
    frame->Progress(QStringLiteral("setup.exe"), 1000, 400);

    frame->Retrying(2, rrConnectionBroke);
    EXPECT_EQ(caption->text(), QStringLiteral("Spojenie sa prerušilo, skúšam znova (2. pokus)..."));
    EXPECT_EQ(bar->value(), 400);
    // It fits beside the amounts on the right.
    EXPECT_LE(
        caption->geometry().right(), frame->findChild<QLabel*>(QStringLiteral("ProgressLabel"))->geometry().left());

    frame->Progress(QStringLiteral("setup.exe"), 1000, 500);
    EXPECT_EQ(caption->text(), QStringLiteral("Sťahovanie súborov..."));
    EXPECT_EQ(bar->value(), 500);
}

// Reports that come faster than 25 a second are left out, but the one that ends the download is drawn
// however soon it comes: the page ends at its text and 100 %.
TEST_F(TWizardDownloadProductFrameTest, DrawsAtAPaceButAlwaysTheEnd)
{
    qint64 now = 0;
    std::unique_ptr<TWizardDownloadProductFrame> frame(NewFrame([&now] { return now; }));
    auto* label = frame->findChild<QLabel*>(QStringLiteral("ProgressLabel"));
    auto* bar = frame->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    ASSERT_TRUE(label && bar);
    const struct {
        qint64 Time;
        qint64 Position;
        const char* Label;
        int Bar;
    } steps[] = {
        {0, 0, "0.0 / 1.0 MB", 0}, {10, 300'000, "0.0 / 1.0 MB", 0}, // too soon
        {39, 400'000, "0.0 / 1.0 MB", 0}, // too soon
        {40, 500'000, "0.5 / 1.0 MB", 500}, {50, 1'000'000, "1.0 / 1.0 MB", 1000}, // the end
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Time);
        now = step.Time;
        frame->Progress(QStringLiteral("setup.exe"), 1'000'000, step.Position);
        EXPECT_EQ(label->text(), QString::fromUtf8(step.Label));
        EXPECT_EQ(bar->value(), step.Bar);
        EXPECT_EQ(frame->TaskbarProgress()->Position(), step.Bar);
    }
}

// After a few seconds of data the caption tells the speed and the time left, beside the amounts; a
// broken connection takes them away until the download has gone on as long again.
TEST_F(TWizardDownloadProductFrameTest, CaptionTellsTheSpeedAndTheTimeLeft)
{
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    qint64 now = 0;
    std::unique_ptr<TWizardDownloadProductFrame> frame(NewFrame([&now] { return now; }));
    auto* caption = frame->findChild<QLabel*>(QStringLiteral("FileNameLabel"));
    auto* amounts = frame->findChild<QLabel*>(QStringLiteral("ProgressLabel"));
    ASSERT_TRUE(caption && amounts);
    const struct {
        qint64 Time;
        qint64 Position; // -1: the connection breaks
        const char* Caption;
    } steps[] = {
        {0, 0, "Sťahovanie súborov..."},
        {2000, 22'400'000, "Sťahovanie súborov..."},
        {3000, 33'600'000, "Sťahovanie súborov... 11,2 MB/s, zostáva asi 4 min"},
        {3100, -1, "Spojenie sa prerušilo, skúšam znova (1. pokus)..."},
        {4000, 33'600'000, "Sťahovanie súborov..."},
        {7000, 67'200'000, "Sťahovanie súborov... 11,2 MB/s, zostáva asi 4 min"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Time);
        now = step.Time;
        if (step.Position < 0)
            frame->Retrying(1, rrConnectionBroke);
        else
            frame->Progress(QStringLiteral("setup.exe"), 2'500'000'000, step.Position);
        EXPECT_EQ(caption->text(), QString::fromUtf8(step.Caption));
        EXPECT_LE(caption->geometry().right(), amounts->geometry().left());
    }
}
