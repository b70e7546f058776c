/*
 * Runs the demo program as a child process and learns from its standard output where it listens.
 * The constructor blocks until the start line arrives, and a host that is set is what marks
 * success. Reloading sends SIGHUP and waits for the matching output line.
 */
#include "BrumoDemoProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <csignal>

BrumoDemoProcess::BrumoDemoProcess(const QStringList& anArguments)
{
    fProcess.start(QStringLiteral(BRUMO_DEMO_PROGRAM),
        QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), fState.path()}
            + anArguments);
    // The first line names the address and the CA; making the certificates may take a while.
    const QDeadlineTimer deadline(30000);
    // One read may bring only part of a line, so this waits on for a whole one, within one shared
    // deadline.
    while (!fProcess.canReadLine() && !deadline.hasExpired())
        if (!fProcess.waitForReadyRead(int(deadline.remainingTime())))
            break;
    static const QRegularExpression started(
        QStringLiteral("^brumo-demo listening on https://(localhost:\\d+) with CA certificate (.+)$"));
    const QRegularExpressionMatch match = started.match(QString::fromUtf8(fProcess.readLine()).trimmed());
    if (!match.hasMatch()) {
        fFailure = QStringLiteral("brumo-demo did not start: ") + QString::fromUtf8(fProcess.readAllStandardError());
        return;
    }
    fHost = match.captured(1);
    fCaCertificatePath = match.captured(2);
}

BrumoDemoProcess::~BrumoDemoProcess()
{
    // SIGTERM lets the program end by itself; after 20 seconds it is killed.
    fProcess.terminate();
    if (!fProcess.waitForFinished(20000))
        fProcess.kill();
    fProcess.waitForFinished();
}

bool BrumoDemoProcess::ReloadCatalog()
{
    if (!IsServing() || ::kill(pid_t(fProcess.processId()), SIGHUP) != 0)
        return false;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // Lines already buffered are used up before waiting, because waitForReadyRead reports new
        // data only.
        while (fProcess.canReadLine())
            if (fProcess.readLine().startsWith("brumo-demo reloaded the catalogue"))
                return true;
        if (!fProcess.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return false;
}
