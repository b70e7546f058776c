/*
 * Sets the application title, clears away the previous log and holds the date format that
 * DateToText uses. A read-write lock guards the format, so threads can read it while another sets
 * it.
 */
#include "EnvironmentStart.h"

#include "TDorrik.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QReadWriteLock>

namespace {

QReadWriteLock gShortDateFormatLock;
QString gShortDateFormat;

} // namespace

void StartEnvironment(const QString& aTitle)
{
    QCoreApplication::setApplicationName(aTitle);
    // Removes a symbolic link of that name as well, never what it points to.
    QFile::remove(TheDorrik()->LogFilePath());
    SetShortDateFormat(QStringLiteral("d.M.yyyy"));
}

QString ShortDateFormat()
{
    {
        QReadLocker lock(&gShortDateFormatLock);
        // Empty means not set, so setting an empty format brings back the system's.
        if (!gShortDateFormat.isEmpty())
            return gShortDateFormat;
    }
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

void SetShortDateFormat(const QString& aFormat)
{
    QWriteLocker lock(&gShortDateFormatLock);
    gShortDateFormat = aFormat;
}

QString DateToText(const QDate& aDate)
{
    return aDate.toString(ShortDateFormat());
}
