#pragma once

#include "EFileError.h"

#include <QDir>
#include <QString>
#include <functional>

// What the download cache and the saving of files ask of the file system, each platform its own way.
// Nothing here follows a link (a symbolic link, a junction) or writes over an entry that is there.

// Makes the folder aPath the user's alone (owner-only) unless it is there, and makes sure that it is
// a folder of the user's own, not a link; the reason why not, the empty text when it is.
QString MakePrivateFolder(const QString& aPath);

// Whether RenameNew moved the file, or the caller must copy it: the two are on different file
// systems, or the file system cannot rename without replacing.
enum TQuonRenamed { qrRenamed, qrCopyNeeded };

// Renames aSource to aTarget in one step unless an entry is at aTarget. Raises EFileError.
TQuonRenamed RenameNew(const QString& aSource, const QString& aTarget);

// Gives the file at aPath the rights of a new file of the user in its folder: on Linux the mode 0666
// less the process's file creation mask, on Windows those that the folder hands down. A file moved out
// of the download cache takes them in place of the cache's. Never through a link. Raises EFileError.
void GiveNewFileRights(const QString& aPath);
// Makes the file at aPath the user's alone again, as the download cache keeps its files. Raises
// EFileError.
void MakeFilePrivate(const QString& aPath);

// Flushes the names in the folder of aPath to the disk. Raises EFileError.
void FlushFolderOf(const QString& aPath);
// Flushes the bytes of the file at aPath to the disk, never through a link. Raises EFileError.
void FlushFile(const QString& aPath);

// A new file of the user at aTarget (see GiveNewFileRights) with the bytes of aSource, flushed to the
// disk. When aCanceled (may be empty) holds between two steps, the partial copy goes and EAbort is
// raised; EFileError otherwise.
void CopyNew(const QString& aSource, const QString& aTarget, const std::function<bool()>& aCanceled);

inline EFileError SavedFileError(const char* aWhat, const QString& aPath, const QString& aReason)
{
    return EFileError(QStringLiteral("Cannot %1 file \"%2\". %3")
                          .arg(QString::fromLatin1(aWhat), QDir::toNativeSeparators(aPath), aReason));
}
