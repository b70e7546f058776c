#include "TCliProgress.h"

#include <QLocale>
#include <algorithm>

namespace {

constexpr int kBarWidth = 30;
constexpr qint64 kUnknownSizeStep = 10'000'000;

} // namespace

TCliProgress::TCliProgress(bool aTerminal, TWrite aWrite)
    : fTerminal(aTerminal)
    , fWrite(std::move(aWrite))
{ }

void TCliProgress::Report(const QString& aFileName, qint64 aSize, qint64 aPosition)
{
    const QString line = Line(aFileName, aSize, aPosition);
    if (fTerminal) {
        // Back to the line's start, the rest of the line erased.
        fWrite(QStringLiteral("\r\x1b[K") + line);
        fLineOpen = true;
        return;
    }
    const qint64 step = aSize > 0 ? aPosition * 10 / aSize : aPosition / kUnknownSizeStep;
    if (aFileName == fFileName && step == fStep)
        return;
    fFileName = aFileName;
    fStep = step;
    fWrite(line + u'\n');
}

void TCliProgress::Finish()
{
    if (fLineOpen)
        fWrite(QStringLiteral("\n"));
    fLineOpen = false;
}

QString TCliProgress::Megabytes(qint64 aBytes)
{
    // Rounded half away from zero on the exact number of tenths.
    const qint64 tenths = (aBytes + 50'000) / 100'000;
    return QLocale().toString(double(tenths) / 10.0, 'f', 1);
}

QString TCliProgress::Line(const QString& aFileName, qint64 aSize, qint64 aPosition) const
{
    if (aSize <= 0)
        return aFileName + u' ' + Megabytes(aPosition) + QStringLiteral(" MB");
    const QString amounts = Megabytes(aPosition) + QStringLiteral(" / ") + Megabytes(aSize) + QStringLiteral(" MB");
    if (!fTerminal)
        return aFileName + u' ' + amounts;
    const int filled = int(std::clamp<qint64>(aPosition * kBarWidth / aSize, 0, kBarWidth));
    return aFileName + QStringLiteral(" [") + QString(filled, u'#') + QString(kBarWidth - filled, u'-')
        + QStringLiteral("] ") + amounts;
}
