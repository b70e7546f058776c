/*
 * Keeps object references in one vector, in order, with indexes from 0 and nil allowed as an item.
 * Searches and removals by equality use the default comparator when none is given, and sorting
 * runs an in-place quicksort over the same vector. Copies come from CreateSameClass, so a derived
 * list keeps its class, and are filled directly through fItems. A frozen list can stand in for its
 * own copy.
 */
#include "TVellList.h"

#include "JoinInfos.h"
#include "TVellDefaultComparator.h"
#include "TVellEmptyEnumerator.h"
#include "TVellFunctionComparator.h"
#include "TVellListEnumerator.h"

#include <algorithm>

namespace {

Ref<YVellEqualityComparator> ComparatorOrDefault(const Ref<YVellEqualityComparator>& aComparator)
{
    return aComparator ? aComparator : Ref<YVellEqualityComparator>(TVellDefaultComparator::Shared());
}

// The items of a list, taken before this list changes: the list may be this very one.
std::vector<Ref<YVellObject>> ItemsOf(const Ref<YVellImmutableList>& aList)
{
    std::vector<Ref<YVellObject>> items;
    items.reserve(size_t(aList->Count()));
    for (const Ref<YVellObject>& item : Enumerate(aList->Enumerator()))
        items.push_back(item);
    return items;
}

// Quicksort over items[aLeft..aRight]: the pivot is the middle item at the start of each pass.
void QuickSort(std::vector<Ref<YVellObject>>& rItems, int aLeft, int aRight, const YVellOrderComparator& aComparator)
{
    // Declared outside the loop because the outer condition reads it after each pass.
    int i;
    do {
        i = aLeft;
        int j = aRight;
        // A plain pointer is enough: swaps only move references within the vector, so the pivot
        // object stays alive wherever it ends up.
        const YVellObject* const pivot = rItems[size_t((aLeft + aRight) / 2)].Get();
        do {
            // The scans have no bounds check. They stop at the pivot or at items already swapped,
            // which relies on the comparator giving 0 for an object against itself and ordering
            // consistently.
            while (aComparator.Compare(rItems[size_t(i)].Get(), pivot) < 0)
                ++i;
            while (aComparator.Compare(rItems[size_t(j)].Get(), pivot) > 0)
                --j;
            // Equality counts too, so that both indexes move past a single remaining item and the
            // loop ends. Equal items can be swapped, so their order is not kept.
            if (i <= j) {
                std::swap(rItems[size_t(i)], rItems[size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The left part is sorted by recursion, the right part by the next pass. (3, 1, 2) has
        // pivot 1 and becomes (1, 3, 2); the next pass covers indexes 1 to 2 and gives (1, 2, 3).
        if (aLeft < j)
            QuickSort(rItems, aLeft, j, aComparator);
        aLeft = i;
    } while (i < aRight);
}

} // namespace

Ref<YVellList> TVellList::Create()
{
    return CreateWithCapacity(0);
}

// The capacity only reserves memory; the list still starts with no items.
Ref<YVellList> TVellList::CreateWithCapacity(int aCapacity)
{
    return Adopt(new TVellList(aCapacity));
}

Ref<YVellList> TVellList::CreateWithItem(const Ref<YVellObject>& anItem)
{
    return Filled(Create(), {anItem});
}

Ref<YVellList> TVellList::CreateWithItems(std::initializer_list<Ref<YVellObject>> anItems)
{
    return Filled(Create(), anItems);
}

Ref<YVellList> TVellList::CreateWithItemsFrom(const Ref<YVellImmutableList>& anOther)
{
    return FilledFrom(Create(), anOther);
}

Ref<YVellList> TVellList::CreateWithItemsFrom(const Ref<YVellEnumerator>& anEnumerator)
{
    return FilledFrom(Create(), anEnumerator);
}

// A negative capacity counts as 0; cast to size_t unchecked, it would become a huge number.
TVellList::TVellList(int aCapacity)
{
    fItems.reserve(size_t(std::max(aCapacity, 0)));
}

Ref<TVellList> TVellList::CreateSameClass(int aCapacity) const
{
    return Adopt(new TVellList(aCapacity));
}

int TVellList::Count() const
{
    return int(fItems.size());
}

bool TVellList::IsEmpty() const
{
    return fItems.empty();
}

bool TVellList::IsNotEmpty() const
{
    return !fItems.empty();
}

bool TVellList::IsFrozen() const
{
    return fFrozen;
}

int TVellList::FirstIndex() const
{
    return 0;
}

// Gives -1 for an empty list, so loops from FirstIndex to LastIndex do not run.
int TVellList::LastIndex() const
{
    return Count() - 1;
}

Ref<YVellEnumerator> TVellList::Enumerator() const
{
    if (IsEmpty())
        return TVellEmptyEnumerator::Shared();
    return TVellListEnumerator::Create(this, edForward);
}

Ref<YVellEnumerator> TVellList::ReverseEnumerator() const
{
    if (IsEmpty())
        return TVellEmptyEnumerator::Shared();
    return TVellListEnumerator::Create(this, edBackward);
}

// Returns -1 when nothing matches. A nil aComparator means the default one.
int TVellList::IndexOfFirstEqual(
    const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator) const
{
    const Ref<YVellEqualityComparator> comparator = ComparatorOrDefault(aComparator);
    for (int i = FirstIndex(); i <= LastIndex(); ++i) {
        if (comparator->AreEqual(fItems[size_t(i)].Get(), anObject.Get()))
            return i;
    }
    return -1;
}

int TVellList::IndexOfLastEqual(const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator) const
{
    const Ref<YVellEqualityComparator> comparator = ComparatorOrDefault(aComparator);
    for (int i = LastIndex(); i >= FirstIndex(); --i) {
        if (comparator->AreEqual(fItems[size_t(i)].Get(), anObject.Get()))
            return i;
    }
    return -1;
}

bool TVellList::ContainsEqual(const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator) const
{
    return IndexOfFirstEqual(anObject, aComparator) != -1;
}

void TVellList::SetCount(int aCount)
{
    CheckNotFrozen();
    VELL_ASSERT(aCount >= 0);
    // New slots are nil. The bucket list depends on this to start with empty buckets.
    if (aCount > Count())
        fItems.resize(size_t(aCount));
    // One by one from the end, so items are released last first.
    while (Count() > aCount)
        fItems.pop_back();
}

int TVellList::Add(const Ref<YVellObject>& anItem)
{
    CheckNotFrozen();
    fItems.push_back(anItem);
    return LastIndex();
}

// Items are appended as they are yielded, without the intermediate copy that the list overload
// makes.
void TVellList::AddItemsFrom(const Ref<YVellEnumerator>& anEnumerator)
{
    CheckNotFrozen();
    Ref<YVellObject> item;
    while (anEnumerator->Next(item))
        fItems.push_back(item);
}

void TVellList::AddItemsFrom(const Ref<YVellImmutableList>& anOther)
{
    CheckNotFrozen();
    // Inserting a vector's own range into itself is undefined, so the items are copied out first.
    // Adding (A, B) to itself gives (A, B, A, B).
    const std::vector<Ref<YVellObject>> items = ItemsOf(anOther);
    fItems.reserve(fItems.size() + items.size());
    fItems.insert(fItems.end(), items.begin(), items.end());
}

void TVellList::Insert(int anIndex, const Ref<YVellObject>& anItem)
{
    CheckNotFrozen();
    // An index equal to Count is valid here and appends.
    CheckIndex(anIndex, iaInsert);
    fItems.insert(fItems.begin() + anIndex, anItem);
}

void TVellList::InsertItemsFrom(int anIndex, const Ref<YVellEnumerator>& anEnumerator)
{
    CheckNotFrozen();
    CheckIndex(anIndex, iaInsert);
    Ref<YVellObject> item;
    // The index moves on with each item, so the source order is kept: X, Y inserted at 1 into (A,
    // B) give (A, X, Y, B).
    while (anEnumerator->Next(item))
        fItems.insert(fItems.begin() + anIndex++, item);
}

void TVellList::InsertItemsFrom(int anIndex, const Ref<YVellImmutableList>& anOther)
{
    CheckNotFrozen();
    CheckIndex(anIndex, iaInsert);
    const std::vector<Ref<YVellObject>> items = ItemsOf(anOther);
    fItems.insert(fItems.begin() + anIndex, items.begin(), items.end());
}

Ref<YVellObject> TVellList::Remove(int anIndex)
{
    CheckNotFrozen();
    CheckIndex(anIndex, iaAccess);
    // The reference is moved out before the slot is erased, so the caller receives the item.
    Ref<YVellObject> item = std::move(fItems[size_t(anIndex)]);
    fItems.erase(fItems.begin() + anIndex);
    return item;
}

int TVellList::RemoveItemsEqual(const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator)
{
    CheckNotFrozen();
    const Ref<YVellEqualityComparator> comparator = ComparatorOrDefault(aComparator);
    int removed = 0;
    // Going backwards, an erase shifts only items that have already been compared, so none is
    // skipped.
    for (int i = LastIndex(); i >= FirstIndex(); --i) {
        if (comparator->AreEqual(fItems[size_t(i)].Get(), anObject.Get())) {
            fItems.erase(fItems.begin() + i);
            ++removed;
        }
    }
    return removed;
}

// SetCount brings the frozen check and the release from the last item to the first.
void TVellList::RemoveAll()
{
    SetCount(0);
}

void TVellList::Exchange(int aFirstIndex, int aSecondIndex)
{
    CheckIndex(aFirstIndex, iaAccess);
    CheckIndex(aSecondIndex, iaAccess);
    std::swap(fItems[size_t(aFirstIndex)], fItems[size_t(aSecondIndex)]);
}

void TVellList::Reverse()
{
    std::reverse(fItems.begin(), fItems.end());
}

void TVellList::Sort(const Ref<YVellOrderComparator>& aComparator)
{
    CheckNotFrozen();
    VELL_ASSERT(aComparator);
    // QuickSort reads its pivot before comparing indexes, so it must not be called for an empty
    // list.
    if (IsNotEmpty())
        QuickSort(fItems, FirstIndex(), LastIndex(), *aComparator);
}

void TVellList::Sort(const TOrderComparatorRoutine& aRoutine, TVellOrderMode aMode)
{
    Sort(TVellFunctionComparator::Create(aRoutine, aMode));
}

QString TVellList::Info() const
{
    return ContainerInfo(Count(), Enumerator(), QStringLiteral("("), QStringLiteral(")"));
}

// Equal lists have equal counts, so this agrees with IsEqual; lists of the same length all share
// one hash.
TVellHash TVellList::Hash() const
{
    return Count();
}

// Position matters: items are compared pairwise in order. The counts already match, so the result
// of Next need not be tested.
bool TVellList::IsEqual(const YVellObject* iOther) const
{
    const YVellList* other = dynamic_cast<const YVellList*>(iOther);
    if (!other || other->Count() != Count())
        return false;
    const Ref<YVellEnumerator> otherItems = other->Enumerator();
    Ref<YVellObject> otherItem;
    for (const Ref<YVellObject>& item : fItems) {
        otherItems->Next(otherItem);
        if (!ObjectsEqual(item, otherItem))
            return false;
    }
    return true;
}

Ref<YVellObject> TVellList::GetItem(int anIndex) const
{
    CheckIndex(anIndex, iaAccess);
    return fItems[size_t(anIndex)];
}

void TVellList::SetItem(int anIndex, const Ref<YVellObject>& anItem)
{
    CheckNotFrozen();
    CheckIndex(anIndex, iaAccess);
    fItems[size_t(anIndex)] = anItem;
}

// An empty list gives nil here, while GetItem raises for an invalid index.
Ref<YVellObject> TVellList::FirstItem() const
{
    return IsEmpty() ? nullptr : fItems.front();
}

Ref<YVellObject> TVellList::LastItem() const
{
    return IsEmpty() ? nullptr : fItems.back();
}

void TVellList::CheckNotFrozen() const
{
    if (fFrozen)
        throw EVellError("Modification frozen %s%o.", {ClassName(), this});
}

// Freezing a list that is already frozen raises, unlike FreezeDictionary.
Ref<TVellList> TVellList::FreezeList()
{
    CheckNotFrozen();
    fFrozen = true;
    return Self();
}

Ref<TVellList> TVellList::EmptyListCopy() const
{
    // The new list is unfrozen whatever this one is. The assertion catches a derived class that
    // lacks its own CreateSameClass.
    Ref<TVellList> copy = CreateSameClass(0);
    VELL_ASSERT_MSG(copy->ClassName() == ClassName(),
        FormatWithObjects("%s does not make copies of its own class.", {ClassName()}));
    return copy;
}

Ref<TVellList> TVellList::ShallowListCopy() const
{
    Ref<TVellList> copy = EmptyListCopy();
    // Only the references are copied, so both lists hold the same objects but can be changed
    // separately.
    copy->fItems = fItems;
    return copy;
}

// Each item goes through CopyOf, in order, so positions stay the same.
Ref<TVellList> TVellList::DeepListCopy() const
{
    Ref<TVellList> copy = EmptyListCopy();
    copy->fItems.reserve(fItems.size());
    for (const Ref<YVellObject>& item : fItems)
        copy->fItems.push_back(CopyOf(item.Get()));
    return copy;
}

Ref<TVellList> TVellList::FrozenListCopy() const
{
    if (fFrozen)
        return Self();
    Ref<TVellList> copy = DeepListCopy();
    // Set only after the copy is filled, and directly, since the copy is new and cannot be frozen
    // yet.
    copy->fFrozen = true;
    return copy;
}

// Meant for classes that support YVellCopyable, as asserted. A frozen list returns itself instead
// of being copied.
Ref<TVellList> TVellList::ListCopy() const
{
    VELL_ASSERT(Supporting<YVellCopyable>());
    return fFrozen ? Self() : DeepListCopy();
}

void TVellList::CheckIndex(int anIndex, TIndexAction anAction) const
{
    // Inserting allows one position more than accessing: with 3 items, 0 to 3 against 0 to 2. In
    // an empty list only an insert at 0 passes.
    const int lastValid = anAction == iaInsert ? Count() : LastIndex();
    if (anIndex >= FirstIndex() && anIndex <= lastValid)
        return;
    const QString action = anAction == iaInsert ? QStringLiteral("Inserting") : QStringLiteral("Accessing/deleting");
    // An empty list has its own message, because its range would read [0..-1].
    if (IsEmpty())
        throw EVellError("%s item at index %d in empty %s%o.", {action, anIndex, ClassName(), this});
    throw EVellError("%s item at index %d is out of range [%d..%d] in %s%o.",
        {action, anIndex, FirstIndex(), LastIndex(), ClassName(), this});
}

// Casts away const so that a frozen list can be returned as its own copy.
Ref<TVellList> TVellList::Self() const
{
    return Ref<TVellList>(const_cast<TVellList*>(this));
}
