#include "TQuonSpoolFolder.h"

#include "EFileError.h"
#include "Environment.h"
#include "Vell.h"

#include <QDir>

Ref<TQuonSpoolFolder> TQuonSpoolFolder::Create(const QString& aParentFolder)
{
    const QString path = NewFolderPath(aParentFolder, QStringLiteral(".zbernik-"));
    if (!QFileInfo(path).isDir())
        throw EFileError(QStringLiteral("Cannot create folder \"%1\"").arg(QDir::toNativeSeparators(path)));
    return Adopt(new TQuonSpoolFolder(path));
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
    return QFileInfo(QFileInfo(aPath).path()).path();
}

QString TQuonSpoolFolder::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Path=\"%s\""), {fPath});
}
