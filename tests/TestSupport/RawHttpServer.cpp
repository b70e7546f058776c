/*
 * Answers HTTP requests on a loopback port with raw bytes from a script, one connection at a time,
 * on a thread that lives as long as the object. Serve accepts and closes connections; Answer reads
 * the headers, records the request and sends the script's bytes. The record is shared with the
 * calling threads under a mutex, and waits for input watch fStopping so that the destructor can
 * join.
 */
#include "RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

// Port 0 in the zeroed address lets the system choose a free port, which getsockname reads back.
// The caller owns the returned descriptor; on failure it is closed here and rPort stays untouched.
int ListenOnLoopback(int aBacklog, int& rPort)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener, aBacklog) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0)
            close(listener);
        throw std::runtime_error("Cannot listen on a loopback port");
    }
    rPort = ntohs(address.sin_port);
    return listener;
}

RawHttpServer::RawHttpServer(const QByteArray& anAnswer, bool aHoldOpen)
    : RawHttpServer([anAnswer](const QByteArray&, int) { return anAnswer; }, aHoldOpen)
{ }

// Members are initialised in the order of their declaration, so fThread must be declared after
// everything that Serve uses.
RawHttpServer::RawHttpServer(const TScript& aScript, bool aHoldOpen)
    : fScript(aScript)
    , fHoldOpen(aHoldOpen)
    , fListener(ListenOnLoopback(8, fPort))
    , fThread([this] { Serve(); })
{ }

RawHttpServer::~RawHttpServer()
{
    // The listener is closed only after the join, as the thread may still be polling it.
    fStopping = true;
    fThread.join();
    close(fListener);
}

QString RawHttpServer::Url(const QString& aPath) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(fPort).arg(aPath);
}

QByteArray RawHttpServer::LastRequest() const
{
    const std::lock_guard lock(fLastRequestMutex);
    return fLastRequest;
}

int RawHttpServer::RequestCount() const
{
    const std::lock_guard lock(fLastRequestMutex);
    return fRequestCount;
}

void RawHttpServer::Serve()
{
    while (WaitReadable(fListener)) {
        const int connection = accept4(fListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Answer(connection);
        close(connection);
    }
}

void RawHttpServer::Answer(int aConnection)
{
    QByteArray request;
    char buffer[4096];
    // Stops at the blank line after the headers; body bytes count only as far as they arrived with
    // it. A request cut off earlier is neither recorded nor answered.
    while (!request.contains("\r\n\r\n")) {
        if (!WaitReadable(aConnection))
            return;
        const ssize_t received = recv(aConnection, buffer, sizeof buffer, 0);
        if (received <= 0)
            return;
        request.append(buffer, received);
    }
    int number = 0;
    {
        const std::lock_guard lock(fLastRequestMutex);
        fLastRequest = request;
        number = ++fRequestCount;
    }
    // Called without the lock, so a script may itself ask for LastRequest() or RequestCount().
    // Numbers start at 1.
    const QByteArray answer = fScript(request, number);
    // An empty answer closes the connection without a byte.
    if (answer.isEmpty())
        return;
    // send may take only part of the bytes. MSG_NOSIGNAL turns a client that has gone into an
    // error instead of a SIGPIPE.
    for (qsizetype sent = 0; sent < answer.size();) {
        const ssize_t written
            = send(aConnection, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
        if (written <= 0)
            return;
        sent += written;
    }
    // Drops further input until the client closes or the server stops.
    if (fHoldOpen)
        while (WaitReadable(aConnection) && recv(aConnection, buffer, sizeof buffer, 0) > 0) { }
}

bool RawHttpServer::WaitReadable(int aSocket) const
{
    pollfd request{aSocket, POLLIN, 0};
    while (!fStopping) {
        // Wakes every 20 ms to look at fStopping. A hang-up also counts as readable; recv then
        // reports the end.
        if (poll(&request, 1, 20) > 0)
            return true;
    }
    return false;
}
