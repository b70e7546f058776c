// The wizard's dialogs under a real Wayland compositor, weston without a screen: a dialog that is
// not transient for the window opens as a window of its own there. The test program runs the
// offscreen test of the dialogs' parent once more as a Wayland client.
#include "TestLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kSocketName = QStringLiteral("zbernik-test");

// weston with its headless backend in a runtime folder of its own while it lives.
class TTestCompositor
{
public:
    TTestCompositor()
    {
        // Wayland wants the runtime folder to be the user's alone.
        QFile::setPermissions(fRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), fRuntime.path());
        fProcess.setProcessEnvironment(environment);
        fProcess.setProcessChannelMode(QProcess::MergedChannels);
        fProcess.start(QStandardPaths::findExecutable(QStringLiteral("weston")),
            {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + kSocketName,
                QStringLiteral("--idle-time=0")});
    }
    ~TTestCompositor()
    {
        fProcess.terminate();
        if (!fProcess.waitForFinished(10000))
            fProcess.kill();
    }
    TTestCompositor(const TTestCompositor&) = delete;
    TTestCompositor& operator=(const TTestCompositor&) = delete;

    // Whether it listens on its socket within ten seconds.
    bool WaitUntilListening()
    {
        const QString socket = fRuntime.filePath(kSocketName);
        return RunLoopUntil(
                   [this, &socket] { return QFileInfo::exists(socket) || fProcess.state() == QProcess::NotRunning; },
                   10000)
            && fProcess.state() == QProcess::Running;
    }
    QString Output() { return QString::fromLocal8Bit(fProcess.readAll()); }
    QString RuntimePath() const { return fRuntime.path(); }

private:
    QTemporaryDir fRuntime;
    QProcess fProcess;
};

} // namespace

TEST(WizardWaylandTest, MessagesAndTheConnectionDialogAreTransientForTheWindow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        GTEST_SKIP() << "weston is not installed";
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    if (QDir(plugin).entryList({QStringLiteral("libqwayland-*.so")}).isEmpty())
        GTEST_SKIP() << "Qt's Wayland platform is not installed";
    TTestCompositor compositor;
    ASSERT_TRUE(compositor.WaitUntilListening()) << compositor.Output().toStdString();

    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), compositor.RuntimePath());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocketName);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // Widgets draw into shared memory: no client buffer integration of that name exists, so Qt's Wayland
    // client loads none, in particular not its EGL one, whose system driver (Mesa's, where installed)
    // leaves allocations that the leak check would report after the driver is unloaded.
    environment.insert(QStringLiteral("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), QStringLiteral("shm"));
    // Qt's Wayland client leaves some of the Wayland library's objects at its end: that library's
    // leak, not ours, is not reported (a build without sanitizers ignores this).
    QTemporaryDir suppressionsFolder;
    const QString suppressions = suppressionsFolder.filePath(QStringLiteral("lsan.supp"));
    QFile suppressionsFile(suppressions);
    ASSERT_TRUE(suppressionsFile.open(QIODevice::WriteOnly));
    suppressionsFile.write("leak:libwayland-client.so\n");
    suppressionsFile.close();
    const QString sanitizerOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
        (sanitizerOptions.isEmpty() ? QString() : sanitizerOptions + u':') + QStringLiteral("suppressions=")
            + suppressions);
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=TWizardCoordinatorTest.MessagesAndTheConnectionDialogBelongToTheWindow")});
    ASSERT_TRUE(client.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(client.readAll());
    EXPECT_EQ(client.exitCode(), 0) << output.toStdString();
    // Ran as a Wayland client, not skipped nor filtered away.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
