#pragma once

#include <QDate>
#include <QString>

// The process-wide state that the program's start sets up.

// What the platform needs set before the application object and anything else of Qt; the programs'
// first call. On Windows it also marks the process as Zbernik's for the uninstaller.
void PrepareProcess();

// Start-up of the environment, as far as it needs nothing but this library: the application title,
// no log file left from the previous run, and the short date format of every date shown.
void StartEnvironment(const QString& aTitle);

// The date format of every date shown to the user (QDate::toString notation). Until it is set, the
// short format of the system's locale.
QString ShortDateFormat();
void SetShortDateFormat(const QString& aFormat);
// The date in the short date format.
QString DateToText(const QDate& aDate);
