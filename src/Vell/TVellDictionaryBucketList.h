/*
 * Narrows the general object list to pair lists, one per bucket. A nil item stands for a bucket
 * without pairs, so readers must test what Items returns.
 */
#pragma once

#include "TVellList.h"
#include "YVellDictionaryBucketList.h"

class TVellDictionaryBucketList : public TVellList, public virtual YVellDictionaryBucketList
{
    VELL_CLASS(TVellDictionaryBucketList)

public:
    // aBucketCount nil buckets.
    static Ref<YVellDictionaryBucketList> CreateWithBucketCount(int aBucketCount);

    Ref<YVellPairList> Items(int anIndex) const override;
    void SetItems(int anIndex, const Ref<YVellPairList>& aBucket) override;

protected:
    using TVellList::TVellList;
    Ref<TVellList> CreateSameClass(int aCapacity) const override;
};
