#pragma once

#include <QtGlobal>
#include <functional>

// Paces a display of a download's progress: it draws at most once per interval, and always when a
// report must not be left out (a file's first or last). Reports in between are skipped, as the next
// one shows newer figures anyway.
class TQuonProgressPacer
{
public:
    // Milliseconds on a steady clock; the program's run time unless a test sets the time.
    using TClock = std::function<qint64()>;

    explicit TQuonProgressPacer(qint64 anIntervalMs, TClock aClock = nullptr);

    // Whether to draw a report now; a report that is drawn starts the next interval.
    bool Due(bool aForced);

private:
    const qint64 fIntervalMs;
    const TClock fClock;
    qint64 fLastDrawn = 0;
    bool fDrawn = false;
};
