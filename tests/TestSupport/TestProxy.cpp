/*
 * Runs tinyproxy as a child process, with its configuration and log in a temporary folder. The
 * constructor returns only once the port accepts a connection and throws otherwise, so a
 * constructed object is ready for use. The destructor ends the process before the folder is
 * removed.
 */
#include "TestProxy.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <stdexcept>
#include <thread>

int FreeLoopbackPort()
{
    // Port 0 lets the system choose; the server closes on return, which leaves the port to the
    // proxy.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("No free loopback port");
    return server.serverPort();
}

namespace {

bool Accepts(int aPort)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(aPort));
    return socket.waitForConnected(200);
}

} // namespace

TestProxy::TestProxy(const QString& aUserName, const QString& aPassword)
    : fPort(FreeLoopbackPort())
{
    QString config = QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 60\nMaxClients 50\nAllow 127.0.0.1\n"
                                    "LogLevel Info\nLogFile \"%2\"\nDisableViaHeader Yes\n")
                         .arg(fPort)
                         .arg(fFolder.filePath("tinyproxy.log"));
    if (!aUserName.isEmpty())
        config += QStringLiteral("BasicAuth %1 %2\n").arg(aUserName, aPassword);
    QFile file(fFolder.filePath("tinyproxy.conf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0)
        throw std::runtime_error("Cannot write the test proxy's configuration");
    // Closing flushes the buffered text, which the proxy reads as it starts.
    file.close();

    fProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fProcess.start(QStringLiteral("tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), file.fileName()});
    if (!fProcess.waitForStarted(10000))
        throw std::runtime_error("tinyproxy did not start");
    // A started process may not listen yet, so the port is tried every 20 ms; a process that has
    // ended stops the wait before the ten seconds are over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(fPort)) {
        if (fProcess.state() != QProcess::Running || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("tinyproxy does not accept connections: " + Log().toStdString());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TestProxy::~TestProxy()
{
    fProcess.terminate();
    // Five seconds to end by itself, then it is killed; the last wait collects the killed process.
    if (!fProcess.waitForFinished(5000))
        fProcess.kill();
    fProcess.waitForFinished(5000);
}

QString TestProxy::Log() const
{
    QFile file(fFolder.filePath("tinyproxy.log"));
    // No log yet reads as empty, so the constructor can use this in its error text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
