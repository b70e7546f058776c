#pragma once

#include "TVellObject.h"
#include "VellNullable.h"
#include "YVellComparator.h"
#include "YVellDictionary.h"
#include "YVellDictionaryBucketList.h"
#include "YVellPair.h"

#include <vector>

// The library's hash map from objects to objects; base of the typed dictionaries. The key comparator
// hashes and compares the keys. Reading a missing key gives the implicit value, and storing the
// implicit value (or nil) removes the key. The bucket count is fixed until ChangeBucketCount.
class TVellDictionary : public TVellObject, public virtual YVellDictionary
{
    VELL_CLASS(TVellDictionary)
    friend class TVellDictionaryEnumerator;

public:
    static constexpr int DefaultBucketCount = 16;

    // Default bucket count and key comparator, nil implicit value.
    static Ref<YVellDictionary> Create();
    static Ref<YVellDictionary> CreateWithBucketCount(int aBucketCount);

    Ref<YVellEnumerator> KeyEnumerator() const override;
    Ref<YVellEnumerator> ValueEnumerator() const override;
    Ref<YVellPairEnumerator> PairEnumerator() const override;
    bool IsEmpty() const override;
    bool IsNotEmpty() const override;
    bool IsFrozen() const override;
    int Count() const override;
    int BucketCount() const override;

    void InsertPairsFrom(const Ref<YVellImmutableDictionary>& anOther) override;
    Ref<YVellPair> Remove(const Ref<YVellObject>& aKey) override;
    void RemoveAll() override;
    void ChangeBucketCount(int aBucketCount) override;

    // "{count: key=value, ...}" with at most 10 pairs shown; "{}" when empty.
    QString Info() const override;
    // The count.
    TVellHash Hash() const override;
    // Another dictionary with as many pairs, each of them stored here with an equal key and value.
    bool IsEqual(const YVellObject* iOther) const override;

protected:
    // aBucketCount below 1 gives 1 bucket.
    TVellDictionary(int aBucketCount, const Ref<YVellObject>& anImplicitValue,
        const Ref<YVellHashEqualityComparator>& aKeyComparator);

    // A new, empty dictionary of this object's own class with the given settings. Every dictionary
    // class that can be copied overrides it, so that copies keep the class.
    virtual Ref<TVellDictionary> CreateSameClass(int aBucketCount, const Ref<YVellObject>& anImplicitValue,
        const Ref<YVellHashEqualityComparator>& aKeyComparator) const;

    // The pair stored for a key equal to aKey, or nil; a nil key raises.
    Ref<YVellPair> FindPair(const Ref<YVellObject>& aKey) const;
    // The value stored for aKey, or the implicit value.
    Ref<YVellObject> GetValue(const Ref<YVellObject>& aKey) const;
    // Stores aValue under aKey, replacing the pair of an equal key (the key given is kept); nil or the
    // implicit value removes the key.
    void SetValue(const Ref<YVellObject>& aKey, const Ref<YVellObject>& aValue);
    // The same with a text key, boxed first (NullString gives a nil key, which raises).
    Ref<YVellObject> GetValue(const NullableString& iKey) const;
    void SetValue(const NullableString& iKey, const Ref<YVellObject>& aValue);

    // Raises the frozen error when the dictionary is frozen.
    void CheckNotFrozen() const;
    // Frozen for good; returns this dictionary.
    Ref<TVellDictionary> FreezeDictionary();

    // New modifiable dictionaries of this class with the same settings: empty; with the same pairs;
    // with copies of the keys and values (CopyOf).
    Ref<TVellDictionary> EmptyDictionaryCopy() const;
    Ref<TVellDictionary> ShallowDictionaryCopy() const;
    Ref<TVellDictionary> DeepDictionaryCopy() const;
    // This dictionary when frozen, else a frozen deep copy.
    Ref<TVellDictionary> FrozenDictionaryCopy() const;
    // For dictionary classes that are YVellCopyable: this dictionary when frozen, else a deep copy.
    Ref<TVellDictionary> DictionaryCopy() const;

private:
    int BucketIndexOf(const Ref<YVellObject>& aKey) const;
    // The pairs in enumeration order.
    std::vector<Ref<YVellPair>> Pairs() const;
    Ref<TVellDictionary> Self() const;

    Ref<YVellDictionaryBucketList> fBuckets;
    const Ref<YVellHashEqualityComparator> fKeyComparator;
    const Ref<YVellObject> fImplicitValue;
    int fCount = 0;
    bool fIsFrozen = false;
};
