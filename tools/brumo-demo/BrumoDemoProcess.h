#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The brumo-demo program as a process of its own on a free port, with certificates in a state folder
// of its own; stopped when destroyed. Tests and benchmarks use it to talk to the service over real,
// verified HTTPS.
class BrumoDemoProcess
{
public:
    // anArguments are added to the command line (e.g. "--catalog" FILE).
    explicit BrumoDemoProcess(const QStringList& anArguments = {});
    ~BrumoDemoProcess();
    BrumoDemoProcess(const BrumoDemoProcess&) = delete;
    BrumoDemoProcess& operator=(const BrumoDemoProcess&) = delete;

    // Whether it serves; when not, Failure() says why.
    bool IsServing() const { return !fHost.isEmpty(); }
    const QString& Failure() const { return fFailure; }
    // "localhost:PORT".
    const QString& Host() const { return fHost; }
    // "https://localhost:PORT" followed by aPath.
    QString Url(const QString& aPath) const { return QStringLiteral("https://") + fHost + aPath; }
    const QString& CaCertificatePath() const { return fCaCertificatePath; }
    // Makes it read its --catalog file again; whether it said it did within 30 seconds.
    bool ReloadCatalog();

private:
    QTemporaryDir fState;
    QProcess fProcess;
    QString fHost;
    QString fCaCertificatePath;
    QString fFailure;
};
