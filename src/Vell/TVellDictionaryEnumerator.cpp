/*
 * Flattens the dictionary's two levels into one sequence: an outer enumerator over the buckets and
 * an inner one over the current bucket's pairs. Both fetch methods advance the same position
 * through NextPairOfDictionary and differ only in what they hand out.
 */
#include "TVellDictionaryEnumerator.h"

#include "TVellDictionary.h"

Ref<YVellPairEnumerator> TVellDictionaryEnumerator::Create(const TVellDictionary* aDictionary, TItemKind anItemKind)
{
    return Adopt(new TVellDictionaryEnumerator(aDictionary, anItemKind));
}

// The base class receives the dictionary as its container. Numbering starts at 0 and rises by 1
// across bucket borders.
TVellDictionaryEnumerator::TVellDictionaryEnumerator(const TVellDictionary* aDictionary, TItemKind anItemKind)
    : TVellPairEnumerator(Ref<YVellObject>(const_cast<TVellDictionary*>(aDictionary)), 0, +1)
    , fItemKind(anItemKind)
    , fBuckets(aDictionary->fBuckets->Enumerator())
{ }

bool TVellDictionaryEnumerator::FetchItem(const TItemTaker& aTake)
{
    const Ref<YVellPair> pair = NextPairOfDictionary();
    if (!pair)
        return false;
    switch (fItemKind) {
    case ikKey:
        aTake(pair->Key());
        break;
    case ikValue:
        aTake(pair->Value());
        break;
    case ikPair:
        aTake(pair);
        break;
    }
    return true;
}

bool TVellDictionaryEnumerator::FetchPair(const TPairTaker& aTake)
{
    const Ref<YVellPair> pair = NextPairOfDictionary();
    if (!pair)
        return false;
    aTake(pair->Key(), pair->Value());
    return true;
}

Ref<YVellPair> TVellDictionaryEnumerator::NextPairOfDictionary()
{
    Ref<YVellPair> pair;
    // Loops until a bucket yields a pair, so nil buckets and emptied ones are both passed over.
    // Buckets nil, (A, B), (), (C) give A, B, C and then nil.
    while (!fPairs || !fPairs->Next(pair)) {
        Ref<YVellPairList> bucket;
        do {
            if (!fBuckets->Next(bucket))
                return nullptr;
        } while (!bucket);
        fPairs = bucket->Enumerator();
    }
    return pair;
}
