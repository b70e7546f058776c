#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <functional>
#include <optional>

// How the program was built; the release build is the one users receive.
enum TBuildConfiguration { bcRelease, bcDebug };
// "Release" or "Debug".
QString BuildConfigurationName(TBuildConfiguration aConfiguration);

// The language of the user interface.
enum TQuonClientLanguage { clCZ, clSK };
// "CZ" or "SK".
QString ClientLanguageName(TQuonClientLanguage aLanguage);

// The Czech and the Slovak instance of the download service.
enum TQuonBrumo { qbCZ, qbSK };
// "CZ" or "SK".
QString BrumoName(TQuonBrumo aBrumo);

// Paths. "With backslash" names the platform's separator ("/" here): a folder path with separator
// ends with one separator. Windows ignores blanks around a path and its parts, so there they are
// trimmed; elsewhere a path is used exactly as given.

// The text (trimmed on Windows) with a separator appended unless it ends with one; an empty text
// stays empty.
QString FolderPathWithBackslash(const QString& aText);
// The platform's folder of that kind with separator; empty when the platform cannot give it.
QString SpecialFolderPath(QStandardPaths::StandardLocation aFolderId);
QString DesktopFolderPath();
// The folder of the running executable, with separator.
QString ExeFolderPath();
// The platform's temporary folder, with separator.
QString TempFolderPath();
// The folder aOrganization/aSubPath/ below the (local or roaming) application data folder, with
// separator; below the executable's folder when there is no application data folder (the
// organization is then left out). aCreate creates it when missing; whether that works is not told.
QString AppDataFolderPath(bool aLocal, const QString& anOrganization, const QString& aSubPath, bool aCreate);
// Creates every missing folder of the path (its parts trimmed on Windows), those it creates with
// aPermissions when given; whether the folder exists afterwards. Network paths (beginning with two
// backslashes) are never created.
bool CreateFolderPath(const QString& aPath, std::optional<QFile::Permissions> aPermissions = std::nullopt);
// The number of a new name, 0 to 9999999; an empty function draws it at random.
using TNewNameNumber = std::function<int()>;
// A new, empty folder of the current user (owner-only) that this call created, named by eight digits
// (the first always 0) in the temporary folder; with separator. A name that is taken by anything, or
// that cannot be created, is passed over for another; after 100 names EFileError with the last reason.
QString NewTempFolderPath();
// The same in aParentFolder (created when missing), the name beginning with aPrefix, the digits those
// of aNumber.
QString NewFolderPath(const QString& aParentFolder, const QString& aPrefix, const TNewNameNumber& aNumber = {});
// A new, empty file of the current user (owner-only) that this call created in the temporary folder,
// named like NewTempFolderPath plus aSuffix; the names and EFileError as there.
QString NewTempFilePath(const QString& aSuffix, const TNewNameNumber& aNumber = {});
// Creates or truncates the file and writes the text's UTF-16 little-endian code units without a
// byte-order mark. Throws EFileError when the file cannot be written.
void WriteTextFile(const QString& aPath, const QString& aText);

// Windows path rules, pure functions of the text.

// Not empty, no character below 32, none of " * / < > ? |, and a colon only as the second
// character after an ASCII letter.
bool HasValidPathChars(const QString& aPath);
// A drive letter and colon, alone or followed by a backslash.
bool IsDrivePath(const QString& aPath);
// Ignoring one trailing backslash: \\server\share, possibly with more below it.
bool IsUncSharePath(const QString& aPath);
// A complete Windows folder path: valid characters, and a drive path or a share path.
bool IsFullWindowsFolderPath(const QString& aPath);

// A complete folder path of the running platform (here: absolute, without control characters).
bool IsFullFolderPath(const QString& aPath);

// Texts.

// Escapes " & < > for HTML, then turns every CR LF pair into "<br>".
QString HtmlEscape(const QString& aText);
// "true" or "false".
QString BoolToText(bool b);
// Field anIndex (from 1) of aText split at any character of aDelimiters; empty when there is no
// such field. A character of aQuoteChars toggles a quoted state in which delimiters do not split;
// quote characters stay in the field only when aKeepQuotes.
QString DelimitedField(const QString& aText, const QString& aDelimiters, int anIndex, bool aKeepQuotes = false,
    const QString& aQuoteChars = {});
// 0 for an empty text, else 1 plus the number of delimiters outside quotes.
int DelimitedFieldCount(const QString& aText, const QString& aDelimiters, const QString& aQuoteChars = {});
// The characters from position anIndex (from 1) to the end.
QString TextFrom(const QString& aText, int anIndex);
// Whether aText begins with aPrefix: exactly / ignoring the case of the letters A to Z.
bool StartsWith(const QString& aText, const QString& aPrefix);
bool StartsWithIgnoreCase(const QString& aText, const QString& aPrefix);
// Whether aPart occurs in aText (case-sensitive).
bool ContainsText(const QString& aText, const QString& aPart);
