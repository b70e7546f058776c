/*
 * Tells from the position last reported whether a transfer's progress is passed on or dropped.
 */
#include "TQuonProgressFilter.h"

#include <QThread>

TQuonProgressFilter::TQuonProgressFilter(bool aThrottle, TPause aPause)
    : fThrottle(aThrottle)
    , fPause(aPause ? std::move(aPause) : TPause(&QThread::msleep))
{ }

void TQuonProgressFilter::Pass(
    qint64 aFilePosition, qint64 aFileSize, qint64 aPosition, const std::function<void()>& aReport)
{
    // After a report at 100000, position 200000 is not due yet and 200001 is.
    const bool due = aFilePosition == 0 || aFilePosition == aFileSize || aPosition > fLastReported + kStep;
    if (!due || (fReported && aPosition == fLastReported))
        return;
    aReport();
    if (fThrottle)
        fPause(kThrottlePauseMs);
    fLastReported = aPosition;
    fReported = true;
}
