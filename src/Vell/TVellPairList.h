/*
 * Declares a list of pairs with a search by key, where the caller supplies the comparator that
 * decides which keys are equal.
 */
#pragma once

#include "TVellList.h"
#include "YVellPairList.h"

class TVellPairList : public TVellList, public virtual YVellPairList
{
    VELL_CLASS(TVellPairList)

public:
    static Ref<YVellPairList> Create();

    /* Nil when the stored item is nil. */
    Ref<YVellPair> Items(int anIndex) const override;
    void SetItems(int anIndex, const Ref<YVellPair>& aPair) override;
    /* Returns -1 when no key matches. */
    int IndexOfKeyEquals(const YVellObject* iKey, const Ref<YVellEqualityComparator>& iComparator) const override;

protected:
    using TVellList::TVellList;
    Ref<TVellList> CreateSameClass(int aCapacity) const override;
};
