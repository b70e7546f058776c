#pragma once

#include "TVellObject.h"
#include "YVellList.h"

#include <initializer_list>
#include <vector>

// The library's ordered container of owning references (nil items allowed); base of every typed list.
// Modifiable until frozen. Index errors and modifications of a frozen list raise EVellError.
class TVellList : public TVellObject, public virtual YVellList
{
    VELL_CLASS(TVellList)
    friend class TVellListEnumerator;

public:
    static Ref<YVellList> Create();
    static Ref<YVellList> CreateWithCapacity(int aCapacity);
    static Ref<YVellList> CreateWithItem(const Ref<YVellObject>& anItem);
    static Ref<YVellList> CreateWithItems(std::initializer_list<Ref<YVellObject>> anItems);
    static Ref<YVellList> CreateWithItemsFrom(const Ref<YVellImmutableList>& anOther);
    static Ref<YVellList> CreateWithItemsFrom(const Ref<YVellEnumerator>& anEnumerator);

    int Count() const override;
    bool IsEmpty() const override;
    bool IsNotEmpty() const override;
    bool IsFrozen() const override;
    int FirstIndex() const override;
    int LastIndex() const override;
    Ref<YVellEnumerator> Enumerator() const override;
    Ref<YVellEnumerator> ReverseEnumerator() const override;
    int IndexOfFirstEqual(
        const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator = nullptr) const override;
    int IndexOfLastEqual(
        const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator = nullptr) const override;
    bool ContainsEqual(
        const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator = nullptr) const override;

    void SetCount(int aCount) override;
    int Add(const Ref<YVellObject>& anItem) override;
    void AddItemsFrom(const Ref<YVellEnumerator>& anEnumerator) override;
    void AddItemsFrom(const Ref<YVellImmutableList>& anOther) override;
    void Insert(int anIndex, const Ref<YVellObject>& anItem) override;
    void InsertItemsFrom(int anIndex, const Ref<YVellEnumerator>& anEnumerator) override;
    void InsertItemsFrom(int anIndex, const Ref<YVellImmutableList>& anOther) override;
    Ref<YVellObject> Remove(int anIndex) override;
    int RemoveItemsEqual(
        const Ref<YVellObject>& anObject, const Ref<YVellEqualityComparator>& aComparator = nullptr) override;
    void RemoveAll() override;
    void Exchange(int aFirstIndex, int aSecondIndex) override;
    void Reverse() override;
    void Sort(const Ref<YVellOrderComparator>& aComparator) override;
    void Sort(const TOrderComparatorRoutine& aRoutine, TVellOrderMode aMode = omDefault) override;

    // "(count: item, item, ...)" with at most 10 items shown; "()" when empty.
    QString Info() const override;
    // The count.
    TVellHash Hash() const override;
    // Another list with the same count and, in order, equal items.
    bool IsEqual(const YVellObject* iOther) const override;

protected:
    explicit TVellList(int aCapacity);

    // A new, empty list of this object's own class. Every list class overrides it, so that copies keep
    // the class of the list they copy.
    virtual Ref<TVellList> CreateSameClass(int aCapacity) const;

    // Index-checked item access for typed lists.
    Ref<YVellObject> GetItem(int anIndex) const;
    void SetItem(int anIndex, const Ref<YVellObject>& anItem);
    // Nil when empty.
    Ref<YVellObject> FirstItem() const;
    Ref<YVellObject> LastItem() const;

    // Raises the frozen error when the list is frozen.
    void CheckNotFrozen() const;
    // Frozen for good (a frozen list cannot be frozen again); returns this list.
    Ref<TVellList> FreezeList();

    // New modifiable lists of this class: empty; with the same items; with copies of the items
    // (CopyOf each, nil stays nil).
    Ref<TVellList> EmptyListCopy() const;
    Ref<TVellList> ShallowListCopy() const;
    Ref<TVellList> DeepListCopy() const;
    // This list when frozen, else a frozen deep copy.
    Ref<TVellList> FrozenListCopy() const;
    // For list classes that are YVellCopyable: this list when frozen, else a deep copy.
    Ref<TVellList> ListCopy() const;

    // For the named constructors of list classes: aList, new and empty, filled.
    template <class Y> static Ref<Y> Filled(Ref<Y> aList, std::initializer_list<Ref<YVellObject>> anItems)
    {
        for (const Ref<YVellObject>& item : anItems)
            aList->Add(item);
        return aList;
    }
    template <class Y, class S> static Ref<Y> FilledFrom(Ref<Y> aList, const S& aSource)
    {
        aList->AddItemsFrom(aSource);
        return aList;
    }

private:
    enum TIndexAction { iaAccess, iaInsert };
    void CheckIndex(int anIndex, TIndexAction anAction) const;
    Ref<TVellList> Self() const;

    std::vector<Ref<YVellObject>> fItems;
    bool fFrozen = false;
};
