/*
 * Checks when TQuonProgressPacer lets a progress report be drawn: the first one, one that is
 * forced, or one at least 40 after the last drawn. The clock is a lambda over a local variable, so
 * the test sets the time itself and never waits.
 */
#include "TQuonProgressPacer.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// One report offered to the pacer: the clock's time, whether it must be drawn, and whether it is.
struct TOffer {
    qint64 Time;
    bool Forced;
    bool Drawn;
};

} // namespace

TEST(TQuonProgressPacerTest, DrawsOncePerIntervalAndWhatIsForced)
{
    // A forced draw at 5 moves the interval: 40 is only 35 later and is left out, 45 is drawn.
    const struct {
        const char* Name;
        QList<TOffer> Offers;
    } cases[] = {
        {"the first report is drawn", {{1000, false, true}}},
        {"reports within the interval are left out",
            {{0, false, true}, {10, false, false}, {39, false, false}, {40, false, true}, {41, false, false}}},
        {"the interval counts from the last drawn report",
            {{0, false, true}, {30, false, false}, {60, false, true}, {90, false, false}, {100, false, true}}},
        {"a forced report is drawn at once and starts the interval",
            {{0, false, true}, {5, true, true}, {40, false, false}, {45, false, true}}},
        {"a forced one also when several come at once", {{0, true, true}, {0, true, true}, {0, false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        qint64 now = 0;
        TQuonProgressPacer pacer(40, [&now] { return now; });
        for (const TOffer& offer : c.Offers) {
            // Set before Due, which reads the time through the lambda.
            now = offer.Time;
            EXPECT_EQ(pacer.Due(offer.Forced), offer.Drawn) << "at " << offer.Time;
        }
    }
}
