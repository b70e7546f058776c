#pragma once

#include <gtest/gtest.h>

// Whether the test program runs under Wine, whose services lack some of Windows' rules (the
// collation of a language, for one).
bool RunningUnderWine();

// The first statement of a test that needs Linux itself: its folder variables, file rights or error
// texts. Elsewhere the test is skipped, and the reason says why.
#define ZBERNIK_LINUX_ONLY(aReason)                                                                          \
    do {                                                                                                     \
        if (!ZbernikLinux)                                                                                   \
            GTEST_SKIP() << "Linux only: " << aReason;                                                       \
    } while (false)

// The first statement of a test that Wine cannot pass where Windows would.
#define ZBERNIK_NOT_UNDER_WINE(aReason)                                                                      \
    do {                                                                                                     \
        if (RunningUnderWine())                                                                              \
            GTEST_SKIP() << "Not under Wine: " << aReason;                                                   \
    } while (false)

#ifdef __linux__
inline constexpr bool ZbernikLinux = true;
#else
inline constexpr bool ZbernikLinux = false;
#endif
