#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// Runs the main thread's loop until aCondition holds; false when it did not within five seconds.
// The loop sleeps between events and looks at the condition at least every 10 ms.
inline bool RunLoopUntil(const std::function<bool()>& aCondition)
{
    const QDeadlineTimer deadline(5000);
    while (!aCondition() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return aCondition();
}
