/*
 * Stores the path and size of a body file as given; Create asserts both before constructing, and
 * nothing here opens the file or checks the size against it.
 */
#include "TWapiBodyFile.h"

#include "Vell.h"

Ref<YWapiBodyFile> TWapiBodyFile::Create(const QString& aPath, qint64 aSize)
{
    VELL_ASSERT(!aPath.isEmpty());
    VELL_ASSERT(aSize >= 0);
    return Adopt(new TWapiBodyFile(aPath, aSize));
}

TWapiBodyFile::TWapiBodyFile(const QString& aPath, qint64 aSize)
    : fPath(aPath)
    , fSize(aSize)
{ }

QString TWapiBodyFile::Path() const
{
    return fPath;
}

qint64 TWapiBodyFile::Size() const
{
    return fSize;
}

QString TWapiBodyFile::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Path=\"%s\", Size=%d"), {fPath, fSize});
}
