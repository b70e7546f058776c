#pragma once

#include "TQuonProgressPacer.h"

#include <QString>
#include <deque>

// The speed of a download and the time it has left, as a short text beside its progress: the bytes of
// the last seconds over their time, so that a burst or a short stall moves it little. There is no text
// until a few seconds of data are in, nor after a pause until the transfer has gone on that long again;
// the text changes at most once a second.
class TQuonTransferRate
{
public:
    // The speed is measured over about this much of the last data.
    static constexpr qint64 kWindowMs = 5000;
    // The data needed before there is a text.
    static constexpr qint64 kFirstTextMs = 3000;
    static constexpr qint64 kTextIntervalMs = 1000;

    // aClock as for TQuonProgressPacer.
    explicit TQuonTransferRate(TQuonProgressPacer::TClock aClock = nullptr);

    // aSize and aPosition as the progress of DownloadFiles gives them; without a size there is no
    // time left. A position that goes back (a new file without a known total) starts afresh.
    void Report(qint64 aSize, qint64 aPosition);
    // The transfer broke and pauses: the text goes, and the measuring starts afresh with the next report.
    void Paused();
    // "11,2 MB/s, zostáva asi 4 min", with the locale's decimal sign; empty while there is too little data.
    const QString& Text() const { return fText; }

private:
    struct TSample {
        qint64 Time;
        qint64 Position;
    };

    QString RateText(qint64 aSize, qint64 aPosition, qint64 aBytesPerSecond) const;

    const TQuonProgressPacer::TClock fClock;
    TQuonProgressPacer fTextPacer;
    // Oldest first, one at most every kSampleMs; the first is the last one at least kWindowMs old.
    std::deque<TSample> fSamples;
    QString fText;
};
