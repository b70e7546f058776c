#pragma once

#include "VellLoop.h"

// The tests' wait for the main thread's loop: five seconds unless told otherwise.
inline bool RunLoopUntil(const std::function<bool()>& aCondition, int aTimeoutMs = 5000)
{
    return RunLoopUntil(aCondition, std::chrono::milliseconds(aTimeoutMs));
}
