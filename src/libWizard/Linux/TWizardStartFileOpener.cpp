#include "TWizardStartFileOpener.h"

#include "TVellLog.h"

#include <QCoreApplication>
#include <QProcess>

void TWizardStartFileOpener::Open(const QString& aPath, QWidget*, const TStartFileOpened& anOnDone)
{
    // Owned by the application: a process still running when the program ends is ended with it.
    auto* process = new QProcess(QCoreApplication::instance());
    // An installer opened in the foreground may write much and never reads.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    const auto answer = [process, aPath, anOnDone](bool anOpened) {
        process->deleteLater();
        AppLog()->Info(QStringLiteral("xdg-open \"%s\": %s"),
            {aPath, anOpened ? QStringLiteral("opened") : QStringLiteral("cannot open")});
        anOnDone(anOpened ? sfOpened : sfCannotOpen);
    };
    QObject::connect(process, &QProcess::finished, process, [answer](int anExitCode, QProcess::ExitStatus aStatus) {
        answer(aStatus == QProcess::NormalExit && anExitCode == 0);
    });
    // A crash ends with finished too; only a process that never ran ends here. Queued: a program that
    // is not there fails within start.
    QObject::connect(
        process, &QProcess::errorOccurred, process,
        [answer](QProcess::ProcessError anError) {
            if (anError == QProcess::FailedToStart)
                answer(false);
        },
        Qt::QueuedConnection);
    process->start(QStringLiteral("xdg-open"), {aPath});
}

void TWizardStartFileOpener::OpenLog(const QString& aPath, const std::function<bool(const QUrl&)>& anOpenUrl)
{
    anOpenUrl(QUrl::fromLocalFile(aPath));
}
