/*
 * Feeds sequences of transfer reports through TQuonProgressFilter and compares the positions it
 * lets through with those expected. Instead of a real sleep the filter gets a lambda that notes
 * the pause asked for, so the test never waits. Every case runs with and without throttling, with
 * a new filter each time because a filter remembers what it has reported.
 */
#include "TQuonProgressFilter.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// One report of the transfer: position in the file, the file's size, position in the download.
struct TTransferReport {
    qint64 FilePosition;
    qint64 FileSize;
    // What the test records. In the second case it runs 1000000 ahead of FilePosition, so start
    // and end show only in FilePosition.
    qint64 Position;
};

} // namespace

TEST(TQuonProgressFilterTest, ReportsStartEndAndEveryStepOnceAndPausesWhenThrottled)
{
    // In the first case 100000 is held back, being exactly 100000 past 0, and 100001 passes.
    // 200001 is again exactly 100000 further, so 300002 comes next; 350000 passes as the end,
    // though only 49998 on.
    const struct {
        const char* Name;
        QList<TTransferReport> Transfer;
        QList<qint64> Reported;
    } cases[] = {
        {"steps of more than 100000 bytes between start and end",
            {{0, 350000, 0}, {0, 350000, 0}, {50000, 350000, 50000}, {100000, 350000, 100000}, {100001, 350000, 100001},
                {150000, 350000, 150000}, {200001, 350000, 200001}, {300002, 350000, 300002}, {350000, 350000, 350000},
                {350000, 350000, 350000}},
            {0, 100001, 300002, 350000}},
        {"a later file of the download", {{0, 500, 1000000}, {250, 500, 1000250}, {500, 500, 1000500}},
            {1000000, 1000500}},
        {"an empty file", {{0, 0, 700}, {0, 0, 700}}, {700}},
        {"a transfer that stalls", {{0, 300000, 0}, {150000, 300000, 150000}, {150000, 300000, 150000}}, {0, 150000}},
    };
    for (const auto& c : cases)
        for (const bool throttle : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << (throttle ? ", throttled" : ""));
            QList<unsigned long> pauses;
            QList<qint64> reported;
            TQuonProgressFilter filter(throttle, [&pauses](unsigned long aMilliseconds) { pauses += aMilliseconds; });
            for (const TTransferReport& report : c.Transfer)
                filter.Pass(report.FilePosition, report.FileSize, report.Position, [&] {
                    // A throttled download pauses after each report, not before.
                    EXPECT_EQ(pauses.size(), throttle ? reported.size() : 0);
                    // Added after the check, so that the check compares with the number of earlier
                    // reports.
                    reported += report.Position;
                });

            EXPECT_EQ(reported, c.Reported);
            EXPECT_EQ(pauses, throttle ? QList<unsigned long>(c.Reported.size(), 20) : QList<unsigned long>());
        }
}
