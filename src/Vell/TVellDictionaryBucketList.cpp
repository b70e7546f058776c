/*
 * Gives the dictionary a list whose slots start as nil and hold pair lists later. It only adds
 * typed access to TVellList, whose index and frozen checks still apply.
 */
#include "TVellDictionaryBucketList.h"

Ref<YVellDictionaryBucketList> TVellDictionaryBucketList::CreateWithBucketCount(int aBucketCount)
{
    Ref<YVellDictionaryBucketList> buckets = Adopt(new TVellDictionaryBucketList(aBucketCount));
    // The constructor only reserves room; SetCount makes the nil slots.
    buckets->SetCount(aBucketCount);
    return buckets;
}

Ref<YVellPairList> TVellDictionaryBucketList::Items(int anIndex) const
{
    const Ref<YVellObject> bucket = GetItem(anIndex);
    return bucket ? bucket->GetSupported<YVellPairList>() : nullptr;
}

void TVellDictionaryBucketList::SetItems(int anIndex, const Ref<YVellPairList>& aBucket)
{
    SetItem(anIndex, aBucket);
}

Ref<TVellList> TVellDictionaryBucketList::CreateSameClass(int aCapacity) const
{
    return Adopt(new TVellDictionaryBucketList(aCapacity));
}
