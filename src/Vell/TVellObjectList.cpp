/*
 * Builds lists of arbitrary objects on top of TVellList, which holds the items. The item factories
 * make an empty list first and hand it to Filled or FilledFrom, while typed access passes straight
 * through to GetItem and SetItem.
 */
#include "TVellObjectList.h"

Ref<YVellObjectList> TVellObjectList::Create()
{
    return CreateWithCapacity(0);
}

Ref<YVellObjectList> TVellObjectList::CreateWithCapacity(int aCapacity)
{
    return Adopt(new TVellObjectList(aCapacity));
}

Ref<YVellObjectList> TVellObjectList::CreateWithItem(const Ref<YVellObject>& anItem)
{
    return Filled(Create(), {anItem});
}

Ref<YVellObjectList> TVellObjectList::CreateWithItems(std::initializer_list<Ref<YVellObject>> anItems)
{
    return Filled(Create(), anItems);
}

Ref<YVellObjectList> TVellObjectList::CreateWithItemsFrom(const Ref<YVellImmutableList>& anOther)
{
    return FilledFrom(Create(), anOther);
}

Ref<YVellObjectList> TVellObjectList::CreateWithItemsFrom(const Ref<YVellEnumerator>& anEnumerator)
{
    return FilledFrom(Create(), anEnumerator);
}

Ref<YVellObject> TVellObjectList::Items(int anIndex) const
{
    return GetItem(anIndex);
}

void TVellObjectList::SetItems(int anIndex, const Ref<YVellObject>& anItem)
{
    SetItem(anIndex, anItem);
}

Ref<YVellObjectList> TVellObjectList::ShallowMutableCopy() const
{
    // The base class copy comes back under a more general type, so As narrows it to the object
    // list interface.
    return ShallowListCopy().As<YVellObjectList>();
}

// Returns the base type, so that code knowing only TVellList can obtain an empty list of this
// class.
Ref<TVellList> TVellObjectList::CreateSameClass(int aCapacity) const
{
    return Adopt(new TVellObjectList(aCapacity));
}
