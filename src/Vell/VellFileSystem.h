#pragma once

#include <QFile>
#include <QString>

// The file system calls whose form differs between the platforms. Each gives the system's reason for
// a failure, the empty text for success.

// Writes what the system keeps of the open file aFile to its disk.
QString FlushFileToDisk(QFile& aFile);
// Renames the file aFromPath to aToPath in one step, replacing a file that is there.
QString RenameOver(const QString& aFromPath, const QString& aToPath);
// Makes the folder aPath, owner-only where the system has owners, only when nothing is there, not even
// a dangling symbolic link.
QString CreateNewFolder(const QString& aPath);
// Makes the empty file aPath likewise.
QString CreateNewFile(const QString& aPath);
