/*
 * Runs httplib servers for tests on a loopback port, over TLS or plain HTTP. Start() binds the
 * port, serves from a background thread and returns once the loop runs; the destructor stops the
 * loop and joins the thread. Until Start() succeeds, Url() holds port 0.
 */
#include "TestHttpsServer.h"

#include <chrono>
#include <stdexcept>

namespace {

int BindAndListen(httplib::Server& aServer, std::thread& rThread)
{
    const int port = aServer.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        throw std::runtime_error("The test server cannot bind a loopback port");
    rThread = std::thread([&aServer] { aServer.listen_after_bind(); });
    // stop() is lost on a server whose loop has not started yet, so wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!aServer.is_running()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("The test server did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port;
}

void StopAndJoin(httplib::Server& aServer, std::thread& aThread)
{
    aServer.stop();
    // The thread is not joinable when Start() was never called or could not bind; join() would
    // then throw.
    if (aThread.joinable())
        aThread.join();
}

} // namespace

TestHttpsServer::TestHttpsServer()
    : fCertificates(MakeLocalCertificates(fFolder.path(), QStringLiteral("Zbernik Test CA")))
    , fServer(std::make_unique<httplib::SSLServer>(
          fCertificates.ServerCertificatePath.toUtf8().constData(), fCertificates.ServerKeyPath.toUtf8().constData()))
{
    // httplib reports a certificate or key it could not load through is_valid(), not by an
    // exception.
    if (!fServer->is_valid())
        throw std::runtime_error("The test HTTPS server cannot load its certificate");
}

TestHttpsServer::~TestHttpsServer()
{
    // This must come before the members go: the thread uses the server by reference, and
    // destroying a joinable std::thread ends the program.
    StopAndJoin(*fServer, fThread);
}

void TestHttpsServer::Start()
{
    fPort = BindAndListen(*fServer, fThread);
}

QString TestHttpsServer::Url(const QString& aPath) const
{
    return QStringLiteral("https://localhost:%1%2").arg(fPort).arg(aPath);
}

TestHttpServer::TestHttpServer() = default;

TestHttpServer::~TestHttpServer()
{
    StopAndJoin(fServer, fThread);
}

void TestHttpServer::Start()
{
    fPort = BindAndListen(fServer, fThread);
}

QString TestHttpServer::Url(const QString& aPath) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(fPort).arg(aPath);
}
