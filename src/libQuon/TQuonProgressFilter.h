#pragma once

#include <QtGlobal>
#include <functional>

// Which positions of one file's transfer a download reports: the start and the end of the file, and
// in between at most once per kStep received bytes; the same position is never reported twice in a
// row (the transfer also reports while no byte moves). A throttled download pauses after each
// report, which leaves the main thread time to show it.
class TQuonProgressFilter
{
public:
    static constexpr qint64 kStep = 100000;
    static constexpr unsigned long kThrottlePauseMs = 20;

    // How a throttled download waits; the real pause unless a test looks at the pauses.
    using TPause = std::function<void(unsigned long aMilliseconds)>;

    explicit TQuonProgressFilter(bool aThrottle, TPause aPause = nullptr);

    // Calls aReport when the position is due. aFilePosition and aFileSize are the file's; aPosition
    // counts from the start of the whole download.
    void Pass(qint64 aFilePosition, qint64 aFileSize, qint64 aPosition, const std::function<void()>& aReport);

private:
    const bool fThrottle;
    const TPause fPause;
    qint64 fLastReported = 0;
    bool fReported = false;
};
