#pragma once

#include "YVellEnumerator.h"
#include "YVellPair.h"

// Read-only hash map from objects to objects. Pairs are enumerated bucket by bucket, and within a
// bucket in the order they were stored.
class YVellImmutableDictionary : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{61662D7A-3EAA-4149-BC11-3AFCCD57C0B9}";

    virtual Ref<YVellEnumerator> KeyEnumerator() const = 0;
    virtual Ref<YVellEnumerator> ValueEnumerator() const = 0;
    // Yields the pairs (YVellPair) as items, or key and value together.
    virtual Ref<YVellPairEnumerator> PairEnumerator() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsNotEmpty() const = 0;
    virtual bool IsFrozen() const = 0;
    virtual int Count() const = 0;
    virtual int BucketCount() const = 0;
};

// Modifiable hash map. A frozen dictionary refuses every modification.
class YVellDictionary : public virtual YVellImmutableDictionary
{
public:
    static constexpr const char* Guid = "{DF65DD03-03D6-40C6-8699-C228361F90F4}";

    // Stores every pair of anOther in its enumeration order.
    virtual void InsertPairsFrom(const Ref<YVellImmutableDictionary>& anOther) = 0;
    // Removes the key; returns the pair that was stored for it, or nil.
    virtual Ref<YVellPair> Remove(const Ref<YVellObject>& aKey) = 0;
    virtual void RemoveAll() = 0;
    // Spreads the pairs over aBucketCount buckets (at least 1); storing never does it by itself.
    virtual void ChangeBucketCount(int aBucketCount) = 0;
};
