#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Folder functions of the saving of installation files and of the wizard's folder pages. They may be
// called on any thread. A "backslash" is the platform's path separator; hidden entries are those
// whose name begins with ".".

// The last component of the path without a trailing separator; for a root, the path itself with a
// trailing separator.
QString FolderDisplayName(const QString& aPath);

// Whether the folder holds no entry but hidden ones; true also when nothing can be listed.
bool IsFolderEmpty(const QString& aPath);

// Whether files may be saved there: the folder does not exist, or it is empty.
bool IsFolderUsable(const QString& aPath);

// The first of aBaseName, "aBaseName (1)", "aBaseName (2)", ... that is usable as a folder in
// aParentPath; the name only.
QString UniqueNewFolderName(const QString& aParentPath, const QString& aBaseName);

// Opens a URL in the desktop's default application; whether that worked.
using TOpenUrl = std::function<bool(const QUrl& anUrl)>;

// Shows an existing folder in the desktop's file manager: asks the file manager over D-Bus, and when
// none answers, opens the folder with anOpenUrl (when given). False for a folder that does not exist
// and when neither worked.
bool ShowFolderInFileManager(const QString& aPath, const TOpenUrl& anOpenUrl);
