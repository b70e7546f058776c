#pragma once

#include "Quon.h"
#include "YQuonFileList.h"
#include "YQuonFriendlyError.h"
#include "YQuonTask.h"
#include "YVellStringList.h"

#include <QString>
#include <QUrl>
#include <functional>

// Called on the main thread when the files were saved.
using TQuonSaveFilesDone = std::function<void()>;

// Whose the target folder is: one the user chose, which stays when the saving fails, or one made for
// this saving alone, which goes with what the saving takes back (only when nothing else is in it).
enum TQuonTargetFolder { tfChosen, tfMadeForSaving };

// Puts the files into the folder on a background thread, all or nothing: the folder must be new or
// empty (it is created with the folders above it); files in memory are written, spooled files moved
// (renamed on one file system, copied across file systems). Each file is a new one, never put over an
// entry that is there (that is a failure). When a file cannot be put there, or the task is canceled
// before the saving commits (seen between two files, between the steps of a copy and at the commit),
// what the saving created, files and folders, is removed again and the spooled files are back in
// their spool, so that the list can be saved again; nothing else is touched but a folder of
// aTargetFolder tfMadeForSaving. The task's WhenEnded tells when that is done. The saving commits once
// every file is in place and on the disk: a cancel after that has no effect, the copied spooled
// files go and the done callback comes. Failures are eiSaveFilesError. aFiles must not be nil,
// aFolderPath not empty (assertions). Called on the main thread; task "SaveFilesToFolder".
Ref<YQuonTask> SaveFilesToFolder(const Ref<YQuonFileList>& aFiles, const QString& aFolderPath,
    const TQuonSaveFilesDone& anOnDone, const TQuonFailed& anOnFailed, TQuonTargetFolder aTargetFolder = tfChosen);

// The files of aFiles as a saving put them into aFolderPath: each a spooled file there, which that
// folder keeps, so that they can be saved again from there (moved on).
Ref<YQuonFileList> SavedFilesIn(const Ref<YQuonFileList>& aFiles, const QString& aFolderPath);

// The friendly error eiSaveFilesError of the titled solution (65080 or 65081) about aFolderPath.
Ref<YQuonFriendlyError> SaveFilesError(
    QStringView aTitledSolution, const QString& aFolderPath, const Ref<YVellStringList>& aTechDetails);

// The friendly error eiSaveFilesError of downloaded files that cannot be put into a spool in
// aParentFolder, which it names in full.
Ref<YQuonFriendlyError> SpoolWriteError(const QString& aParentFolder, const Ref<YVellStringList>& aTechDetails);

// The folder functions below may be called on any thread. A "backslash" is the platform's path
// separator; hidden entries are those whose name begins with ".".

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

// Whether the folder was shown.
using TFolderShown = std::function<void(bool aShown)>;

// Shows an existing folder in the desktop's file manager: asks the file manager over D-Bus without
// waiting for it, and when none answers (within 10 s), opens the folder with anOpenUrl (when given).
// anOnDone (may be empty) gets false for a folder that does not exist (before this returns) and when
// neither worked. Main thread only; the main loop must run for the answer to come.
void ShowFolderInFileManager(const QString& aPath, const TOpenUrl& anOpenUrl, const TFolderShown& anOnDone);
