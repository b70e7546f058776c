#pragma once

#include "YVellList.h"
#include "YVellPairList.h"

// The bucket array of a dictionary: each bucket is a pair list, or nil until a pair is stored in it.
class YVellDictionaryBucketList : public virtual YVellList
{
public:
    static constexpr const char* Guid = "{C6003B38-39FB-40B9-886E-8B9D3776929F}";

    virtual Ref<YVellPairList> Items(int anIndex) const = 0;
    virtual void SetItems(int anIndex, const Ref<YVellPairList>& aBucket) = 0;
};
