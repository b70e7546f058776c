/*
 * Stores pairs in a list of buckets, each created when a key is first set there. The key
 * comparator's hash chooses the bucket, and its equality finds the pair inside. Lookups go through
 * FindPair; SetValue decides whether a pair is added, replaced or removed and keeps fCount in
 * step. SetValue, RemoveAll and ChangeBucketCount check the frozen flag before touching anything,
 * and the other changing methods go through SetValue. Copies are filled first and frozen
 * afterwards, since a frozen dictionary refuses SetValue.
 */
#include "TVellDictionary.h"

#include "JoinInfos.h"
#include "TVellDefaultComparator.h"
#include "TVellDictionaryBucketList.h"
#include "TVellDictionaryEnumerator.h"
#include "TVellEmptyEnumerator.h"
#include "TVellPair.h"
#include "TVellPairList.h"
#include "TVellString.h"

#include <algorithm>
#include <cmath>

namespace {

// Multiplicative hashing by the golden ratio, in extended precision.
int BucketIndex(TVellHash aHash, int aBucketCount)
{
    // The hash is multiplied in floating point, so it cannot overflow, and fabs accepts negative
    // hashes. The fractional part lies in [0, 1), which keeps the index below aBucketCount. Hash 3
    // with 16 buckets gives 1.854, then 0.854 * 16 = 13.67, so bucket 13.
    const long double product = std::fabs(static_cast<long double>(aHash) * 0.6180339887L);
    return int((product - std::floor(product)) * aBucketCount);
}

} // namespace

Ref<YVellDictionary> TVellDictionary::Create()
{
    return CreateWithBucketCount(DefaultBucketCount);
}

Ref<YVellDictionary> TVellDictionary::CreateWithBucketCount(int aBucketCount)
{
    return Adopt(new TVellDictionary(aBucketCount, nullptr, TVellDefaultComparator::Shared()));
}

// At least one bucket must exist: with none, BucketIndex would still give 0, which is out of the
// list's range.
TVellDictionary::TVellDictionary(
    int aBucketCount, const Ref<YVellObject>& anImplicitValue, const Ref<YVellHashEqualityComparator>& aKeyComparator)
    : fBuckets(TVellDictionaryBucketList::CreateWithBucketCount(std::max(aBucketCount, 1)))
    , fKeyComparator(aKeyComparator)
    , fImplicitValue(anImplicitValue)
{
    VELL_ASSERT(fKeyComparator);
}

Ref<TVellDictionary> TVellDictionary::CreateSameClass(int aBucketCount, const Ref<YVellObject>& anImplicitValue,
    const Ref<YVellHashEqualityComparator>& aKeyComparator) const
{
    return Adopt(new TVellDictionary(aBucketCount, anImplicitValue, aKeyComparator));
}

Ref<YVellEnumerator> TVellDictionary::KeyEnumerator() const
{
    // An empty dictionary needs no walk over its buckets, so the shared empty enumerator serves.
    if (IsEmpty())
        return TVellEmptyEnumerator::Shared();
    return TVellDictionaryEnumerator::Create(this, TVellDictionaryEnumerator::ikKey);
}

Ref<YVellEnumerator> TVellDictionary::ValueEnumerator() const
{
    if (IsEmpty())
        return TVellEmptyEnumerator::Shared();
    return TVellDictionaryEnumerator::Create(this, TVellDictionaryEnumerator::ikValue);
}

Ref<YVellPairEnumerator> TVellDictionary::PairEnumerator() const
{
    if (IsEmpty())
        return TVellEmptyEnumerator::Shared();
    return TVellDictionaryEnumerator::Create(this, TVellDictionaryEnumerator::ikPair);
}

bool TVellDictionary::IsEmpty() const
{
    return fCount == 0;
}

bool TVellDictionary::IsNotEmpty() const
{
    return fCount != 0;
}

bool TVellDictionary::IsFrozen() const
{
    return fIsFrozen;
}

int TVellDictionary::Count() const
{
    return fCount;
}

int TVellDictionary::BucketCount() const
{
    return fBuckets->Count();
}

// Pairs go through SetValue, so a key already here takes the new value, and a value equal to this
// dictionary's implicit value removes the key instead.
void TVellDictionary::InsertPairsFrom(const Ref<YVellImmutableDictionary>& anOther)
{
    Ref<YVellObject> key;
    Ref<YVellObject> value;
    const Ref<YVellPairEnumerator> pairs = anOther->PairEnumerator();
    while (pairs->Next(key, value))
        SetValue(key, value);
}

// The pair is looked up first because SetValue drops it from its bucket. A missing key gives nil,
// but a frozen dictionary raises even then.
Ref<YVellPair> TVellDictionary::Remove(const Ref<YVellObject>& aKey)
{
    Ref<YVellPair> pair = FindPair(aKey);
    SetValue(aKey, nullptr);
    return pair;
}

// The bucket list keeps its length; its slots go back to nil and are filled again by SetValue.
void TVellDictionary::RemoveAll()
{
    CheckNotFrozen();
    for (int i = 0; i < BucketCount(); ++i) {
        if (const Ref<YVellPairList> bucket = fBuckets->Items(i)) {
            while (bucket->IsNotEmpty())
                bucket->Remove(bucket->LastIndex());
            fBuckets->SetItems(i, nullptr);
        }
    }
    fCount = 0;
}

void TVellDictionary::ChangeBucketCount(int aBucketCount)
{
    CheckNotFrozen();
    aBucketCount = std::max(aBucketCount, 1);
    if (aBucketCount == BucketCount())
        return;
    // Pairs walks fBuckets, so the pairs must be collected before the list is replaced.
    const std::vector<Ref<YVellPair>> pairs = Pairs();
    fBuckets = TVellDictionaryBucketList::CreateWithBucketCount(aBucketCount);
    // SetValue counts each pair again, so the count starts from zero. The pairs must be placed
    // anew because the index depends on the bucket count: hash 3 is in bucket 13 of 16 but in
    // bucket 27 of 32.
    fCount = 0;
    for (const Ref<YVellPair>& pair : pairs)
        SetValue(pair->Key(), pair->Value());
}

QString TVellDictionary::Info() const
{
    return ContainerInfo(Count(), PairEnumerator(), QStringLiteral("{"), QStringLiteral("}"));
}

// Equal dictionaries have equal counts, so they also have equal hashes, whatever the order of
// their pairs.
TVellHash TVellDictionary::Hash() const
{
    return Count();
}

bool TVellDictionary::IsEqual(const YVellObject* iOther) const
{
    const YVellImmutableDictionary* other = dynamic_cast<const YVellImmutableDictionary*>(iOther);
    // With the counts known to be equal, looking up the other's pairs here is enough; there is no
    // second pass the other way.
    if (!other || other->Count() != Count())
        return false;
    for (const Ref<YVellPair>& pair : Enumerate<YVellPair>(other->PairEnumerator())) {
        if (!ObjectsEqual(FindPair(pair->Key()), pair))
            return false;
    }
    return true;
}

// Only the bucket chosen by the hash is searched. Keys that the comparator calls equal must
// therefore hash alike, and a key's hash must not change while it is stored, or the pair is not
// found.
Ref<YVellPair> TVellDictionary::FindPair(const Ref<YVellObject>& aKey) const
{
    const Ref<YVellPairList> bucket = fBuckets->Items(BucketIndexOf(aKey));
    if (!bucket)
        return nullptr;
    const int position = bucket->IndexOfKeyEquals(aKey.Get(), fKeyComparator);
    return position < 0 ? nullptr : bucket->Items(position);
}

Ref<YVellObject> TVellDictionary::GetValue(const Ref<YVellObject>& aKey) const
{
    const Ref<YVellPair> pair = FindPair(aKey);
    return pair ? pair->Value() : fImplicitValue;
}

void TVellDictionary::SetValue(const Ref<YVellObject>& aKey, const Ref<YVellObject>& aValue)
{
    CheckNotFrozen();
    const int bucketIndex = BucketIndexOf(aKey);
    // From here on nil means "remove": a value equal to the implicit one is not stored, since
    // GetValue returns the implicit value for a missing key anyway.
    const Ref<YVellObject> value = ObjectsEqual(fImplicitValue, aValue) ? nullptr : aValue;
    Ref<YVellPairList> bucket = fBuckets->Items(bucketIndex);
    if (!bucket) {
        bucket = TVellPairList::Create();
        fBuckets->SetItems(bucketIndex, bucket);
    }
    const int position = bucket->IndexOfKeyEquals(aKey.Get(), fKeyComparator);
    if (value && position < 0) {
        bucket->Add(TVellPair::Create(aKey, value));
        ++fCount;
    } else if (value) {
        // A new pair takes the old one's place, so a pair handed out earlier keeps its key and
        // value. The count stays the same.
        bucket->SetItems(position, TVellPair::Create(aKey, value));
    } else if (position >= 0) {
        bucket->Remove(position);
        --fCount;
    }
}

Ref<YVellObject> TVellDictionary::GetValue(const NullableString& iKey) const
{
    return GetValue(TVellString::Wrap(iKey));
}

void TVellDictionary::SetValue(const NullableString& iKey, const Ref<YVellObject>& aValue)
{
    SetValue(TVellString::Wrap(iKey), aValue);
}

void TVellDictionary::CheckNotFrozen() const
{
    if (fIsFrozen)
        throw EVellError("Modification frozen %s%o.", {ClassName(), this});
}

// The flag is not cleared again by any method here. Freezing a frozen dictionary changes nothing.
Ref<TVellDictionary> TVellDictionary::FreezeDictionary()
{
    fIsFrozen = true;
    return Self();
}

Ref<TVellDictionary> TVellDictionary::EmptyDictionaryCopy() const
{
    // The assertion below catches a derived class that does not override CreateSameClass and would
    // be copied as its base class.
    Ref<TVellDictionary> copy = CreateSameClass(BucketCount(), fImplicitValue, fKeyComparator);
    VELL_ASSERT_MSG(copy->ClassName() == ClassName(),
        FormatWithObjects("%s does not make copies of its own class.", {ClassName()}));
    return copy;
}

// SetValue makes new pair objects around the same keys and values, so later changes to either
// dictionary do not show in the other.
Ref<TVellDictionary> TVellDictionary::ShallowDictionaryCopy() const
{
    Ref<TVellDictionary> copy = EmptyDictionaryCopy();
    for (const Ref<YVellPair>& pair : Pairs())
        copy->SetValue(pair->Key(), pair->Value());
    return copy;
}

Ref<TVellDictionary> TVellDictionary::DeepDictionaryCopy() const
{
    Ref<TVellDictionary> copy = EmptyDictionaryCopy();
    for (const Ref<YVellPair>& pair : Pairs())
        copy->SetValue(CopyOf(pair->Key().Get()), CopyOf(pair->Value().Get()));
    return copy;
}

Ref<TVellDictionary> TVellDictionary::FrozenDictionaryCopy() const
{
    if (fIsFrozen)
        return Self();
    // Freezing has to come last, because the deep copy is filled through SetValue.
    return DeepDictionaryCopy()->FreezeDictionary();
}

Ref<TVellDictionary> TVellDictionary::DictionaryCopy() const
{
    VELL_ASSERT(Supporting<YVellCopyable>());
    return fIsFrozen ? Self() : DeepDictionaryCopy();
}

// Each lookup or change by key passes here, so this is where a nil key raises, before the
// comparator is asked for a hash.
int TVellDictionary::BucketIndexOf(const Ref<YVellObject>& aKey) const
{
    if (!aKey)
        throw EVellError("Key cannot be nil when accessing dictionary %s%o.", {ClassName(), this});
    return BucketIndex(fKeyComparator->HashOf(aKey.Get()), BucketCount());
}

// The vector holds its own references, so the pairs outlive a change of the buckets they came
// from.
std::vector<Ref<YVellPair>> TVellDictionary::Pairs() const
{
    std::vector<Ref<YVellPair>> pairs;
    pairs.reserve(size_t(fCount));
    for (const Ref<YVellPair>& pair : Enumerate<YVellPair>(PairEnumerator()))
        pairs.push_back(pair);
    return pairs;
}

// The const is cast away because copying a frozen dictionary returns the object itself as a
// modifiable type; the frozen flag is what then stops changes.
Ref<TVellDictionary> TVellDictionary::Self() const
{
    return Ref<TVellDictionary>(const_cast<TVellDictionary*>(this));
}
