#pragma once

#include "YVellData.h"

#include <QString>
#include <QStringList>
#include <functional>

// What one saving put into its target, so that a failure takes back exactly that: the folders it
// created, the files it wrote, and the spooled files it moved in, which go back to the spool so
// that the files can be saved again. A folder that is not empty (someone put something there
// meanwhile) stays. Nothing is ever written over an entry that is there. Each file put into the
// target gets the mode of a new file of the user (0666 less the process's file creation mask),
// though the spool keeps its files owner-only.
class TQuonSavedFiles
{
public:
    // aCanceled (may be empty) is asked between the steps of a copy.
    explicit TQuonSavedFiles(std::function<bool()> aCanceled = {});

    // Creates aFolderPath with the folders above it; raises ECreateDirectoryPathError.
    void CreateFolders(const QString& aFolderPath);
    // A new file of aContent at aPath.
    void WriteFile(const Ref<YVellData>& aContent, const QString& aPath);
    // The spooled file at aSource, moved to aPath: renamed where both are on one file system,
    // otherwise copied, the source staying until Commit. A copy that is canceled leaves no file at
    // aPath and raises EAbort.
    void MoveFile(const QString& aSource, const QString& aPath);
    // All files are in place: what must be on the disk before the spool gives up its files is flushed
    // there (the renamed files' bytes, the names of the files moved in and of the folders created for
    // them). Raises EFileError.
    void Flush() const;
    // The saving stands: the spooled sources that were copied are removed.
    void Commit() const;
    // Takes everything back.
    void Undo() const;

private:
    const std::function<bool()> fCanceled;

    struct TMoved {
        QString Source;
        QString Target;
        bool Copied;
    };

    QStringList fWritten;
    QList<TMoved> fMoved;
    // The deepest first.
    QStringList fFolders;
};
