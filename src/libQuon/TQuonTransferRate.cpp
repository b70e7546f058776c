/*
 * Turns progress reports into a text with speed and time left. Report adds samples to a sliding
 * window, drops old ones, and rebuilds the text from the oldest sample when the pacer allows it.
 * Paused empties both window and text.
 */
#include "TQuonTransferRate.h"

#include "QuonTexts.h"
#include "Vell.h"

#include <QElapsedTimer>
#include <QLocale>

namespace {

// Reports closer together than this add no sample: a second of data is plenty of them.
constexpr qint64 kSampleMs = 250;

qint64 MonotonicMilliseconds()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

} // namespace

// The pacer gets fClock, which is ready by then because it is declared first; that order must
// stay.
TQuonTransferRate::TQuonTransferRate(TQuonProgressPacer::TClock aClock)
    : fClock(aClock ? std::move(aClock) : TQuonProgressPacer::TClock(&MonotonicMilliseconds))
    , fTextPacer(kTextIntervalMs, fClock)
{ }

void TQuonTransferRate::Report(qint64 aSize, qint64 aPosition)
{
    const qint64 now = fClock();
    if (!fSamples.empty() && aPosition < fSamples.back().Position)
        fSamples.clear();
    if (fSamples.empty() || now - fSamples.back().Time >= kSampleMs)
        fSamples.push_back({now, aPosition});
    // The first sample goes only when the second is old enough to span the window alone. With
    // samples at 0, 2600 and 5100, a report at 7600 drops the first and measures from 2600.
    while (fSamples.size() > 1 && now - fSamples[1].Time >= kWindowMs)
        fSamples.pop_front();
    const TSample& oldest = fSamples.front();
    const qint64 span = now - oldest.Time;
    // The minimum span also keeps the division below from dividing by zero.
    if (span < kFirstTextMs || !fTextPacer.Due(fText.isEmpty()))
        return;
    fText = RateText(aSize, aPosition, (aPosition - oldest.Position) * 1000 / span);
}

void TQuonTransferRate::Paused()
{
    fSamples.clear();
    fText.clear();
}

QString TQuonTransferRate::RateText(qint64 aSize, qint64 aPosition, qint64 aBytesPerSecond) const
{
    const qint64 tenthsOfMegabyte = (aBytesPerSecond + 50'000) / 100'000;
    QString text = FormatWithObjects(
        kTransferSpeedText.toString(), {QLocale().toString(double(tenthsOfMegabyte) / 10.0, 'f', 1)});
    if (aSize <= aPosition || aBytesPerSecond <= 0)
        return text;
    // Rounded up, so remaining bytes never show as 0 seconds; minutes round to the nearest, so 90
    // seconds become 2 minutes.
    const qint64 seconds = (aSize - aPosition + aBytesPerSecond - 1) / aBytesPerSecond;
    const qint64 minutes = (seconds + 30) / 60;
    QString timeLeft;
    if (seconds < 60)
        timeLeft = FormatWithObjects(kTimeLeftSecondsText.toString(), {seconds});
    else if (minutes < 60)
        timeLeft = FormatWithObjects(kTimeLeftMinutesText.toString(), {minutes});
    else
        timeLeft = FormatWithObjects(kTimeLeftHoursText.toString(), {minutes / 60, minutes % 60});
    return text + QStringLiteral(", ") + timeLeft;
}
