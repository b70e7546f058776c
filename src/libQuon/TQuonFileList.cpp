#include "TQuonFileList.h"

Ref<YQuonFileList> TQuonFileList::Create()
{
    return Adopt(new TQuonFileList(0));
}

Ref<YQuonFile> TQuonFileList::Items(int anIndex) const
{
    const Ref<YVellObject> item = GetItem(anIndex);
    return item ? item->GetSupported<YQuonFile>() : nullptr;
}

Ref<TVellList> TQuonFileList::CreateSameClass(int aCapacity) const
{
    return Adopt(new TQuonFileList(aCapacity));
}
