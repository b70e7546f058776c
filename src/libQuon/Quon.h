#pragma once

#include "DbxJsonHelpers.h"
#include "Environment.h"

#include <QChar>
#include <QString>

// The settings of each instance of the download service (TQuonBrumo and BrumoName are in Environment.h).

// The URL that opens a session at the instance.
QString StartSessionUrl(TQuonBrumo aBrumo);
// The instance's page from which the program can be downloaded.
QString WebDownloadUrl(TQuonBrumo aBrumo);
// The host name of the maker's web site for the instance's country.
QString WebSiteHost(TQuonBrumo aBrumo);

// Whether the character may not stand in a file or folder name: codes 0 to 31, " * / : < > ? \ |.
bool IsForbiddenFileNameChar(QChar aChar);

// The value of the pair with that name in anObject, or nullptr when the pair is absent or null: how
// optional pairs of the service's replies are read.
const TJsonValue* JsonFindOptionalValue(const TJsonValue& anObject, const QString& aName);
