#pragma once

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

// A private session bus for this test program: a dbus-daemon without service activation, so that no
// real desktop service can be started. It is the program's session bus from its first use to the end of
// the program, since the program's connection to the session bus is made only once.
class PrivateSessionBus
{
public:
    static const PrivateSessionBus& Instance()
    {
        static const PrivateSessionBus bus;
        return bus;
    }
    ~PrivateSessionBus()
    {
        if (fPid <= 0)
            return;
        ::kill(fPid, SIGTERM);
        // The daemon keeps its socket in the folder until it ends; removed before, the folder stays.
        const QDeadlineTimer deadline(5000);
        while (!HasEnded(fPid) && !deadline.hasExpired())
            QThread::msleep(5);
    }

    const QString& Address() const { return fAddress; }

private:
    // Whether the process is gone or a zombie (the daemon is no child of ours to wait for).
    static bool HasEnded(pid_t aPid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(aPid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        return nameEnd < 0 || line.mid(nameEnd + 2, 1) == "Z";
    }

    PrivateSessionBus()
    {
        const QString config = fFolder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                                  "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>")
                       .arg(fFolder.path())
                       .toUtf8());
        file.close();
        // The daemon goes to the background and names its address and process id.
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--fork"), QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1"),
                QStringLiteral("--config-file"), config});
        if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0)
            return;
        const QList<QByteArray> lines = daemon.readAllStandardOutput().split('\n');
        if (lines.size() < 2)
            return;
        fAddress = QString::fromUtf8(lines[0]).trimmed();
        fPid = lines[1].trimmed().toInt();
    }

    QTemporaryDir fFolder;
    QString fAddress;
    pid_t fPid = 0;
};

// The private session bus as the test program's from its start, for a test program in which other
// tests may use the session bus first; registered with ::testing::AddGlobalTestEnvironment.
class PrivateSessionBusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { qputenv("DBUS_SESSION_BUS_ADDRESS", PrivateSessionBus::Instance().Address().toUtf8()); }
};

// Tests that talk over the private session bus; the program's modules need Qt's D-Bus library.
class PrivateSessionBusTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", PrivateSessionBus::Instance().Address().toUtf8());
    }

    void SetUp() override
    {
        ASSERT_FALSE(PrivateSessionBus::Instance().Address().isEmpty()) << "dbus-daemon did not start";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }
};
