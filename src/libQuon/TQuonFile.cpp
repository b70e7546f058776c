#include "TQuonFile.h"

#include "Vell.h"

Ref<YQuonFile> TQuonFile::Create(const QString& aName, const Ref<YVellData>& aContent)
{
    VELL_ASSERT(!aName.isEmpty());
    VELL_ASSERT(aContent);
    return Adopt(new TQuonFile(aName, aContent));
}

TQuonFile::TQuonFile(const QString& aName, const Ref<YVellData>& aContent)
    : fName(aName)
    , fContent(aContent)
{ }

QString TQuonFile::Name() const
{
    return fName;
}

Ref<YVellData> TQuonFile::Content() const
{
    return fContent;
}

QString TQuonFile::InfoDetails() const
{
    return FormatWithObjects("Name=\"%s\", Content=%o", {fName, fContent});
}
