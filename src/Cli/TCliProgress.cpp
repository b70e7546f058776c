#include "TCliProgress.h"

#include "Dorrik.h"
#include "DorrikTexts.h"

#include <algorithm>

namespace {

constexpr int kBarWidth = 30;
constexpr qint64 kUnknownSizeStep = 10'000'000;

} // namespace

TCliProgress::TCliProgress(bool aTerminal, TWrite aWrite, TQuonProgressPacer::TClock aClock)
    : fTerminal(aTerminal)
    , fWrite(std::move(aWrite))
    , fPacer(kDrawIntervalMs, aClock)
    , fRate(std::move(aClock))
{ }

void TCliProgress::Report(const QString& aFileName, qint64 aSize, qint64 aPosition)
{
    fRate.Report(aSize, aPosition);
    if (fTerminal) {
        // A closed line (at the start, after a broken connection) is drawn again at once.
        const bool forced = !fLineOpen || aFileName != fDrawnFileName || (aSize > 0 && aPosition >= aSize);
        if (!fPacer.Due(forced))
            return;
        fDrawnFileName = aFileName;
        // Back to the line's start; spaces cover what is left of a longer line, on every terminal.
        const QString line = Line(aFileName, aSize, aPosition);
        fWrite(u'\r' + line + QString(std::max<qsizetype>(0, fDrawnLength - line.size()), u' '));
        fDrawnLength = line.size();
        fLineOpen = true;
        return;
    }
    const QString line = Line(aFileName, aSize, aPosition);
    const qint64 step = aSize > 0 ? aPosition * 10 / aSize : aPosition / kUnknownSizeStep;
    if (aFileName == fFileName && step == fStep)
        return;
    fFileName = aFileName;
    fStep = step;
    fWrite(line + u'\n');
}

void TCliProgress::Retrying(int aTry, TQuonRetryReason aReason)
{
    Finish();
    fRate.Paused();
    fWrite(DownloadRetryingText(aTry, aReason) + u'\n');
    // The next report draws its line again, also where it would not have changed.
    fStep = -1;
}

void TCliProgress::Finish()
{
    if (fLineOpen)
        fWrite(QStringLiteral("\n"));
    fLineOpen = false;
    fDrawnLength = 0;
}

QString TCliProgress::Line(const QString& aFileName, qint64 aSize, qint64 aPosition) const
{
    QString amounts = DownloadAmountsText(aSize, aPosition);
    if (!fRate.Text().isEmpty())
        amounts += u' ' + fRate.Text();
    if (aSize <= 0 || !fTerminal)
        return aFileName + u' ' + amounts;
    const int filled = int(std::clamp<qint64>(aPosition * kBarWidth / aSize, 0, kBarWidth));
    return aFileName + QStringLiteral(" [") + QString(filled, u'#') + QString(kBarWidth - filled, u'-')
        + QStringLiteral("] ") + amounts;
}
