#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Tests that need a main loop (executors, posted steps) run it through this application object.
int main(int argc, char** argv)
{
    // Downloads go into a cache of the test program's own, never the user's.
    const QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    // Saved passwords go to the keyring on the session bus, never the user's: a test that wants one
    // brings its private bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zbernik-test-bus");
    // The desktop's settings in memory, never the user's, unless a test's child is given its own; the
    // settings' watch on the session bus would end the program with SIGTERM when a test's private bus
    // goes before it.
    if (!qEnvironmentVariableIsSet("GSETTINGS_BACKEND"))
        qputenv("GSETTINGS_BACKEND", "memory");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
