#include "TestSupport.h"

#include <QtGlobal>

#include <clocale>

// The build gives every test an environment of more than one variable (zbernik_test), and ctest must hand
// each of them on. The locale is the one to look at, as the test main sets the Qt platform itself; with it
// the tests run in one locale whatever the machine's. Wine picks which variables a Windows program sees,
// so this is Linux's.
TEST(TestEnvironmentTest, EveryTestRunsInTheLocaleOfTheBuild)
{
    EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("C.UTF-8"));
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
}
