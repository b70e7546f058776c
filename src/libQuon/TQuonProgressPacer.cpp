/*
 * Compares the clock with the time of the last drawn report to decide on the next.
 */
#include "TQuonProgressPacer.h"

#include <chrono>

namespace {

qint64 SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TQuonProgressPacer::TQuonProgressPacer(qint64 anIntervalMs, TClock aClock)
    : fIntervalMs(anIntervalMs)
    , fClock(aClock ? std::move(aClock) : TClock(&SteadyMilliseconds))
{ }

bool TQuonProgressPacer::Due(bool aForced)
{
    const qint64 now = fClock();
    // Drawn at 1000 with an interval of 100, a report at 1099 is skipped and one at 1100 drawn.
    if (!aForced && fDrawn && now - fLastDrawn < fIntervalMs)
        return false;
    fLastDrawn = now;
    fDrawn = true;
    return true;
}
