/*
 * Keeps files in a list and looks up the name under which one of them is held.
 */
#include "TQuonFileList.h"

#include "VellText.h"

Ref<YQuonFileList> TQuonFileList::Create()
{
    return Adopt(new TQuonFileList(0));
}

Ref<YQuonFile> TQuonFileList::Items(int anIndex) const
{
    const Ref<YVellObject> item = GetItem(anIndex);
    return item ? item->GetSupported<YQuonFile>() : nullptr;
}

// The first file whose name matches without regard to case gives its spelling, so "A.TXT" finds
// "a.txt"; without a match aFileName comes back unchanged.
QString TQuonFileList::SavedName(const QString& aFileName) const
{
    for (int i = FirstIndex(); i <= LastIndex(); ++i) {
        const Ref<YQuonFile> file = Items(i);
        if (file && TextsEqual(file->Name(), aFileName, cmCaseInsensitive))
            return file->Name();
    }
    return aFileName;
}

Ref<TVellList> TQuonFileList::CreateSameClass(int aCapacity) const
{
    return Adopt(new TQuonFileList(aCapacity));
}
