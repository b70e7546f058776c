#include <QApplication>
#include <gtest/gtest.h>

// Tests of widgets run with a widget application object, on the offscreen platform under ctest.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
