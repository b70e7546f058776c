#pragma once

#include <chrono>
#include <functional>

// Runs the calling thread's event loop until aCondition holds, at most aLimit; whether it holds then.
// The loop sleeps while no event comes, and looks at the condition at least every 10 ms.
bool RunLoopUntil(const std::function<bool()>& aCondition, std::chrono::milliseconds aLimit);
