/*
 * Waits for a condition by running short event loops, so events that may fulfil it are still
 * delivered.
 */
#include "VellLoop.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

bool RunLoopUntil(const std::function<bool()>& aCondition, std::chrono::milliseconds aLimit)
{
    const QDeadlineTimer deadline(aLimit);
    while (!aCondition() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked once more, so a condition that came true just at the limit still counts.
    return aCondition();
}
