#pragma once

#include "TlsCertificates.h"

#include <QString>
#include <QTemporaryDir>

#include <httplib.h>
#include <memory>
#include <thread>

// A real HTTPS server on a free loopback port, with a certificate of a CA made for this server
// alone. Register handlers on Server() before Start(); the server stops when destroyed.
class TestHttpsServer
{
public:
    TestHttpsServer();
    ~TestHttpsServer();

    httplib::Server& Server() { return *fServer; }
    void Start();

    int Port() const { return fPort; }
    // "https://localhost:<port>" followed by aPath.
    QString Url(const QString& aPath) const;
    // The CA to trust for this server's certificate.
    const QString& CaCertificatePath() const { return fCertificates.CaCertificatePath; }

private:
    QTemporaryDir fFolder;
    TTlsCertificateFiles fCertificates;
    std::unique_ptr<httplib::SSLServer> fServer;
    std::thread fThread;
    int fPort = 0;
};

// The same over plain HTTP (for proxies that forward plain requests).
class TestHttpServer
{
public:
    TestHttpServer();
    ~TestHttpServer();

    httplib::Server& Server() { return fServer; }
    void Start();

    int Port() const { return fPort; }
    // "http://127.0.0.1:<port>" followed by aPath.
    QString Url(const QString& aPath) const;

private:
    httplib::Server fServer;
    std::thread fThread;
    int fPort = 0;
};
