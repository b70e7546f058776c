#pragma once

#include "Vell.h"
#include "YVellComparator.h"
#include "YVellEnumerator.h"

// Read-only ordered list of objects (nil items allowed), indexed from 0.
class YVellImmutableList : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{11B69ED9-4FE5-41F5-AAD7-D2F072A9350E}";

    virtual int Count() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsNotEmpty() const = 0;
    virtual bool IsFrozen() const = 0;
    // 0.
    virtual int FirstIndex() const = 0;
    // Count - 1; -1 when empty.
    virtual int LastIndex() const = 0;
    // Cursors that read the list live, by position: from the first item up, or from the last down.
    virtual Ref<YVellEnumerator> Enumerator() const = 0;
    virtual Ref<YVellEnumerator> ReverseEnumerator() const = 0;

    // The first (or last) index whose item the comparator calls equal to anObject, asked with the
    // item first and anObject second; -1 when there is none. Without a comparator, the shared
    // default comparator decides.
    virtual int IndexOfFirstEqual(
        const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator = nullptr) const = 0;
    virtual int IndexOfLastEqual(
        const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator = nullptr) const = 0;
    virtual bool ContainsEqual(
        const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator = nullptr) const = 0;
};

// Modifiable list. A frozen list refuses every modification but Exchange and Reverse.
class YVellList : public virtual YVellImmutableList
{
public:
    static constexpr const char* Guid = "{D2711EF8-4B0B-4949-8817-6EE5C49B8FA5}";

    // A larger count appends nil items; a smaller one removes items from the end.
    virtual void SetCount(int aCount) = 0;
    // Returns the new item's index.
    virtual int Add(const Ref<YVellObject>& anItem) = 0;
    virtual void AddItemsFrom(const Ref<YVellEnumerator>& anEnumerator) = 0;
    virtual void AddItemsFrom(const Ref<YVellImmutableList>& anOther) = 0;
    // anIndex runs from 0 to Count; inserting at Count appends.
    virtual void Insert(int anIndex, const Ref<YVellObject>& anItem) = 0;
    virtual void InsertItemsFrom(int anIndex, const Ref<YVellEnumerator>& anEnumerator) = 0;
    virtual void InsertItemsFrom(int anIndex, const Ref<YVellImmutableList>& anOther) = 0;
    // Returns the removed item.
    virtual Ref<YVellObject> Remove(int anIndex) = 0;
    // Removes every item equal to anObject (see IndexOfFirstEqual); returns how many.
    virtual int RemoveItemsEqual(
        const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator = nullptr)
        = 0;
    virtual void RemoveAll() = 0;
    virtual void Exchange(int aFirstIndex, int aSecondIndex) = 0;
    virtual void Reverse() = 0;
    // In place and not stable.
    virtual void Sort(const Ref<YVellOrderComparator>& aComparator) = 0;
    virtual void Sort(const TOrderComparatorRoutine& aRoutine, TVellOrderMode aMode = omDefault) = 0;
};
