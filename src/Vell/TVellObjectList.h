/*
 * Declares the list whose items go in and out as plain YVellObject references, with no boxing or
 * narrowing. Storage comes from TVellList and the public contract from YVellObjectList; the static
 * factories return the new list already adopted, as an interface reference.
 */
#pragma once

#include "TVellList.h"
#include "YVellObjectList.h"

class TVellObjectList : public TVellList, public virtual YVellObjectList
{
    VELL_CLASS(TVellObjectList)

public:
    static Ref<YVellObjectList> Create();
    static Ref<YVellObjectList> CreateWithCapacity(int aCapacity);
    static Ref<YVellObjectList> CreateWithItem(const Ref<YVellObject>& anItem);
    static Ref<YVellObjectList> CreateWithItems(std::initializer_list<Ref<YVellObject>> anItems);
    static Ref<YVellObjectList> CreateWithItemsFrom(const Ref<YVellImmutableList>& anOther);
    static Ref<YVellObjectList> CreateWithItemsFrom(const Ref<YVellEnumerator>& anEnumerator);

    Ref<YVellObject> Items(int anIndex) const override;
    void SetItems(int anIndex, const Ref<YVellObject>& anItem) override;
    Ref<YVellObjectList> ShallowMutableCopy() const override;

protected:
    using TVellList::TVellList;
    /* Overridden so that a list made through the base class is again a TVellObjectList. */
    Ref<TVellList> CreateSameClass(int aCapacity) const override;
};
