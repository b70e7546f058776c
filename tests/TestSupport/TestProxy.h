#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real tinyproxy on a free loopback port, optionally demanding Basic authentication. It runs
// until the object is destroyed.
class TestProxy
{
public:
    // An empty user name lets every client through.
    explicit TestProxy(const QString& aUserName = {}, const QString& aPassword = {});
    ~TestProxy();

    int Port() const { return fPort; }
    // What the proxy wrote to its log (requests it forwarded, authentication failures).
    QString Log() const;

private:
    QTemporaryDir fFolder;
    QProcess fProcess;
    int fPort = 0;
};

// A loopback TCP port that nothing listens on at the moment of asking.
int FreeLoopbackPort();
