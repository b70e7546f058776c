/*
 * Ties a folder on disk to a reference-counted object: Create makes it under a new name, and the
 * destructor deletes it with its contents.
 */
#include "TQuonSpoolFolder.h"

#include "Environment.h"
#include "Vell.h"

#include <QDir>

Ref<TQuonSpoolFolder> TQuonSpoolFolder::Create(const QString& aParentFolder)
{
    return Adopt(new TQuonSpoolFolder(NewFolderPath(aParentFolder, QStringLiteral(".zbernik-"))));
}

TQuonSpoolFolder::TQuonSpoolFolder(const QString& aPath)
    : fPath(aPath)
{ }

TQuonSpoolFolder::~TQuonSpoolFolder()
{
    QDir(fPath).removeRecursively();
}

QString TQuonSpoolFolder::Path() const
{
    return fPath;
}

QString TQuonSpoolFolder::ParentFolderOf(const QString& aPath)
{
    // The first path() drops the file name, the second the spool folder: /a/s/f.bin gives /a.
    return QFileInfo(QFileInfo(aPath).path()).path();
}

QString TQuonSpoolFolder::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Path=\"%s\""), {fPath});
}
