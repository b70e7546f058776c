#pragma once

#include <QObject>
#include <functional>

// Turns Ctrl+C into a call of anOnInterrupt on the main thread's loop. A second Ctrl+C ends the
// process at once, for when the clean end takes too long. One object per process.
class TCliInterrupt : public QObject
{
public:
    explicit TCliInterrupt(std::function<void()> anOnInterrupt);
    ~TCliInterrupt() override;

private:
    std::function<void()> fOnInterrupt;
};
