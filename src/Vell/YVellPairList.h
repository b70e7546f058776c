#pragma once

#include "YVellList.h"
#include "YVellPair.h"

// A list of key/value pairs in the order they were added.
class YVellPairList : public virtual YVellList
{
public:
    static constexpr const char* Guid = "{453D2BC8-5FB1-4DB7-BA6E-6A56008A6CF5}";

    virtual Ref<YVellPair> Items(int anIndex) const = 0;
    virtual void SetItems(int anIndex, const Ref<YVellPair>& aPair) = 0;
    // The first index whose pair's key iComparator calls equal to iKey (the pair's key asked first);
    // -1 when there is none.
    virtual int IndexOfKeyEquals(const YVellObject* iKey, const Ref<YVellEqualityComparator>& iComparator) const = 0;
};
