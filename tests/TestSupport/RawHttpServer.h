#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A socket listening on a free loopback port with a queue of aBacklog connections; writes the
// port to rPort.
int ListenOnLoopback(int aBacklog, int& rPort);

// A loopback server that reads each request's head and answers it with fixed bytes, for answers a
// regular server does not give: a body cut short, a status line without reason phrase, a stall.
// After the answer it closes the connection, or with aHoldOpen keeps it open, silent, until the
// server is destroyed.
class RawHttpServer
{
public:
    // The bytes that answer the request with the head aRequest, the aNumber-th the server received
    // (from 1); empty bytes close the connection without an answer.
    using TScript = std::function<QByteArray(const QByteArray& aRequest, int aNumber)>;

    explicit RawHttpServer(const QByteArray& anAnswer, bool aHoldOpen = false);
    explicit RawHttpServer(const TScript& aScript, bool aHoldOpen = false);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int Port() const { return fPort; }
    // "http://127.0.0.1:<port>" followed by aPath.
    QString Url(const QString& aPath) const;
    // The head of the last request answered; empty before one.
    QByteArray LastRequest() const;
    // How many requests the server received.
    int RequestCount() const;

private:
    void Serve();
    void Answer(int aConnection);
    // Waits for aSocket to become readable until the server stops; false when it stopped.
    bool WaitReadable(int aSocket) const;

    const TScript fScript;
    const bool fHoldOpen;
    int fPort = 0;
    const int fListener;
    std::atomic<bool> fStopping{false};
    mutable std::mutex fLastRequestMutex;
    QByteArray fLastRequest;
    int fRequestCount = 0;
    std::thread fThread;
};
