/*
 * Keeps pairs in TVellList as plain objects; reading narrows an item back to YVellPair, and the
 * key search walks the list through that typed access.
 */
#include "TVellPairList.h"

Ref<YVellPairList> TVellPairList::Create()
{
    return Adopt(new TVellPairList(0));
}

Ref<YVellPair> TVellPairList::Items(int anIndex) const
{
    const Ref<YVellObject> item = GetItem(anIndex);
    // A nil item is passed on as nil, since there is no object to ask for its interface.
    return item ? item->GetSupported<YVellPair>() : nullptr;
}

void TVellPairList::SetItems(int anIndex, const Ref<YVellPair>& aPair)
{
    SetItem(anIndex, aPair);
}

// Searches from the front, so among several pairs with an equal key the first one wins. Needs a
// comparator and non-nil pairs, as both are called through directly.
int TVellPairList::IndexOfKeyEquals(const YVellObject* iKey, const Ref<YVellEqualityComparator>& iComparator) const
{
    for (int i = FirstIndex(); i <= LastIndex(); ++i) {
        if (iComparator->AreEqual(Items(i)->Key().Get(), iKey))
            return i;
    }
    return -1;
}

Ref<TVellList> TVellPairList::CreateSameClass(int aCapacity) const
{
    return Adopt(new TVellPairList(aCapacity));
}
