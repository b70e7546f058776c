#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests that need a main loop (executors, posted steps) run it through this application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
