#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// Runs the main thread's loop until aCondition holds; false when it did not within aTimeoutMs (five
// seconds by default). The loop sleeps between events and looks at the condition at least every 10 ms.
inline bool RunLoopUntil(const std::function<bool()>& aCondition, int aTimeoutMs = 5000)
{
    const QDeadlineTimer deadline(aTimeoutMs);
    while (!aCondition() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return aCondition();
}
