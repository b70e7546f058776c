/*
 * Feeds a transfer meter with timed positions and compares its text after each step. The clock is
 * a variable of the test, so no real time passes and the limits can be hit to the millisecond. The
 * cases show a measuring window of five seconds, a minimum of three seconds of data and a text
 * that changes at most once a second.
 */
#include "TQuonTransferRate.h"

#include <QList>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One report at a time of the clock, or a pause (Position -1), and the text after it.
struct TStep {
    qint64 Time;
    qint64 Position;
    const char* Text;
};

// No real position is negative, so -1 can stand for a pause in the step tables.
constexpr qint64 kPause = -1;

class TQuonTransferRateTest : public ::testing::Test
{
protected:
    // The expected texts have a decimal comma, so the default locale is fixed for the test and put
    // back afterwards.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia)); }
    void TearDown() override { QLocale::setDefault(fPrevious); }

    // Initialised when the fixture is constructed, before SetUp runs, so it holds the default that
    // was in force earlier.
    const QLocale fPrevious;
};

} // namespace

TEST_F(TQuonTransferRateTest, SpeedAndTimeLeftOfTheLastSeconds)
{
    // Time left is the remaining size divided by the speed: 250 MB less 3 MB at 1 MB/s is 247 s,
    // about 4 min, while 47 MB gives 47 s. In the once-a-second case, 9 MB in 4 s is 2.25, shown
    // as 2,3.
    const struct {
        const char* Name;
        qint64 Size;
        QList<TStep> Steps;
    } cases[] = {
        {"nothing before three seconds of data", 250'000'000,
            {{0, 0, ""}, {1000, 1'000'000, ""}, {2000, 2'000'000, ""}, {2999, 2'999'000, ""},
                {3000, 3'000'000, "1,0 MB/s, zostáva asi 4 min"}}},
        {"seconds under a minute", 50'000'000, {{0, 0, ""}, {3000, 3'000'000, "1,0 MB/s, zostáva 47 s"}}},
        {"minutes", 10'000'000'000, {{0, 0, ""}, {3000, 33'600'000, "11,2 MB/s, zostáva asi 15 min"}}},
        {"hours and minutes", 20'000'000'000, {{0, 0, ""}, {3000, 3'000'000, "1,0 MB/s, zostáva asi 5 h 33 min"}}},
        {"no time left without a size", 0, {{0, 0, ""}, {3000, 3'000'000, "1,0 MB/s"}}},
        {"at most once a second", 0,
            {{0, 0, ""}, {1000, 1'000'000, ""}, {2000, 2'000'000, ""}, {3000, 3'000'000, "1,0 MB/s"},
                {3500, 6'000'000, "1,0 MB/s"}, {4000, 9'000'000, "2,3 MB/s"}}},
        // Five seconds of 1 MB/s, then 5 MB at once: not 10 MB/s, but 9 MB over the last five seconds.
        {"a burst is smoothed", 0,
            {{0, 0, ""}, {1000, 1'000'000, ""}, {2000, 2'000'000, ""}, {3000, 3'000'000, "1,0 MB/s"},
                {4000, 4'000'000, "1,0 MB/s"}, {5000, 5'000'000, "1,0 MB/s"}, {5500, 10'000'000, "1,0 MB/s"},
                {6000, 10'000'000, "1,8 MB/s"}}},
        // After the pause the speed is 2 MB/s; the data before it counts no more.
        {"nothing during a pause, nor after it until three seconds of new data", 0,
            {{0, 0, ""}, {1000, 1'000'000, ""}, {2000, 2'000'000, ""}, {3000, 3'000'000, "1,0 MB/s"},
                {3200, kPause, ""}, {4000, 3'500'000, ""}, {5000, 5'500'000, ""}, {6000, 7'500'000, ""},
                {6999, 9'498'000, ""}, {7000, 9'500'000, "2,0 MB/s"}}},
        {"a count that starts again measures afresh", 0,
            {{0, 0, ""}, {1000, 1'000'000, ""}, {2000, 2'000'000, ""}, {3000, 3'000'000, "1,0 MB/s"},
                {3500, 0, "1,0 MB/s"}, {5000, 3'000'000, "1,0 MB/s"}, {6500, 6'000'000, "2,0 MB/s"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        qint64 now = 0;
        TQuonTransferRate rate([&now] { return now; });
        for (const TStep& step : c.Steps) {
            // The clock moves before the call, since the meter reads it through the lambda.
            now = step.Time;
            if (step.Position == kPause)
                rate.Paused();
            else
                rate.Report(c.Size, step.Position);
            EXPECT_EQ(rate.Text(), QString::fromUtf8(step.Text)) << "at " << step.Time;
        }
    }
}
