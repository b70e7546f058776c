#pragma once

#include "TVellObject.h"

// A private folder (owner only) that holds downloaded files until they are saved. It goes, with
// whatever is still in it, when the last reference to it goes: each spooled file holds one, so the
// folder lives exactly as long as a file list or a download needs it.
class TQuonSpoolFolder : public TVellObject
{
    VELL_CLASS(TQuonSpoolFolder)

public:
    // A new hidden folder in aParentFolder, which is created when missing. Raises EFileError when the
    // folder cannot be made.
    static Ref<TQuonSpoolFolder> Create(const QString& aParentFolder);

    // With separator.
    QString Path() const;
    // The folder in which the spool that holds the file aPath was made.
    static QString ParentFolderOf(const QString& aPath);

protected:
    explicit TQuonSpoolFolder(const QString& aPath);
    ~TQuonSpoolFolder() override;

    QString InfoDetails() const override;

private:
    const QString fPath;
};
