/*
 * Stands in for the system's xdg-open while the object lives, by putting a folder with a script of
 * that name at the front of PATH. The script appends its first argument to "opened", waits while
 * "held" exists and then runs the command set by EndWith. Hold therefore has to come before the
 * opening it is to delay.
 */
#include "TestXdgOpen.h"

#include <QFile>

TTestXdgOpen::TTestXdgOpen()
    : fPreviousPath(qEnvironmentVariableIsSet("PATH") ? std::optional(qgetenv("PATH")) : std::nullopt)
{
    EndWith(QStringLiteral("exit 0"));
    // The old PATH stays behind the folder, as the script needs sleep from there.
    qputenv("PATH", QFile::encodeName(fFolder.path()) + (fPreviousPath ? ":" + *fPreviousPath : QByteArray()));
}

TTestXdgOpen::~TTestXdgOpen()
{
    // A script still waiting ends.
    Release();
    // An unset PATH is unset again, not left empty.
    fPreviousPath ? qputenv("PATH", *fPreviousPath) : qunsetenv("PATH");
}

void TTestXdgOpen::EndWith(const QString& aCommand)
{
    const QString script
        = QStringLiteral("#!/bin/sh\n"
                         "printf '%s\\n' \"$1\" >> '%1'\n"
                         "while [ -e '%2' ]; do sleep 0.01; done\n"
                         "%3\n")
              .arg(fFolder.filePath(QStringLiteral("opened")), fFolder.filePath(QStringLiteral("held")), aCommand);
    // Written beside and renamed: a script that runs meanwhile reads one whole version.
    QFile file(fFolder.filePath(QStringLiteral("xdg-open.new")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(script.toUtf8());
        file.close();
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // QFile::rename does not replace an existing file.
    QFile::remove(fFolder.filePath(QStringLiteral("xdg-open")));
    file.rename(fFolder.filePath(QStringLiteral("xdg-open")));
}

void TTestXdgOpen::Hold()
{
    QFile held(fFolder.filePath(QStringLiteral("held")));
    if (held.open(QIODevice::WriteOnly))
        held.close();
}

void TTestXdgOpen::Release()
{
    QFile::remove(fFolder.filePath(QStringLiteral("held")));
}

QStringList TTestXdgOpen::Opened() const
{
    QFile opened(fFolder.filePath(QStringLiteral("opened")));
    // No file yet means nothing was opened.
    if (!opened.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(opened.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
