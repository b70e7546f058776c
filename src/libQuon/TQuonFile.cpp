#include "TQuonFile.h"

#include "Vell.h"

Ref<YQuonFile> TQuonFile::Create(const QString& aName, const Ref<YVellData>& aContent)
{
    VELL_ASSERT(!aName.isEmpty());
    VELL_ASSERT(aContent);
    return Adopt(new TQuonFile(aName, aContent, QString(), aContent->Size(), nullptr));
}

Ref<YQuonFile> TQuonFile::CreateSpooled(
    const QString& aName, const QString& aPath, qint64 aSize, const Ref<YVellObject>& aSpool)
{
    VELL_ASSERT(!aName.isEmpty());
    VELL_ASSERT(!aPath.isEmpty());
    VELL_ASSERT(aSize >= 0);
    return Adopt(new TQuonFile(aName, nullptr, aPath, aSize, aSpool));
}

TQuonFile::TQuonFile(const QString& aName, const Ref<YVellData>& aContent, const QString& aPath, qint64 aSize,
    const Ref<YVellObject>& aSpool)
    : fName(aName)
    , fContent(aContent)
    , fPath(aPath)
    , fSize(aSize)
    , fSpool(aSpool)
{ }

QString TQuonFile::Name() const
{
    return fName;
}

Ref<YVellData> TQuonFile::Content() const
{
    return fContent;
}

QString TQuonFile::Path() const
{
    return fPath;
}

qint64 TQuonFile::Size() const
{
    return fSize;
}

QString TQuonFile::InfoDetails() const
{
    if (fContent)
        return FormatWithObjects("Name=\"%s\", Content=%o", {fName, fContent});
    return FormatWithObjects("Name=\"%s\", Path=\"%s\", Size=%d", {fName, fPath, fSize});
}
