#pragma once

#include "TVellPairEnumerator.h"
#include "YVellPair.h"

class TVellDictionary;

// Walks a dictionary's buckets in order and each bucket's pairs in order, yielding keys, values or
// pairs as items; key and value together in any case. The dictionary must not change meanwhile.
class TVellDictionaryEnumerator : public TVellPairEnumerator
{
    VELL_CLASS(TVellDictionaryEnumerator)

public:
    enum TItemKind { ikKey, ikValue, ikPair };

    static Ref<YVellPairEnumerator> Create(const TVellDictionary* aDictionary, TItemKind anItemKind);

protected:
    TVellDictionaryEnumerator(const TVellDictionary* aDictionary, TItemKind anItemKind);

    bool FetchItem(const TItemTaker& aTake) override;
    bool FetchPair(const TPairTaker& aTake) override;

private:
    // The next pair, or nil at the end.
    Ref<YVellPair> NextPairOfDictionary();

    const TItemKind fItemKind;
    const Ref<YVellEnumerator> fBuckets;
    Ref<YVellEnumerator> fPairs;
};
