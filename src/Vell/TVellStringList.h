/*
 * Declares a list of texts that can also be used as a list of objects. The methods declared here
 * take and return plain texts, while the overloads brought in from TVellList work on boxed ones.
 * FrozenCopy and Freeze hand out the immutable interface, MutableCopy and EmptyCopy the changeable
 * one.
 */
#pragma once

#include "TVellList.h"
#include "YVellStringList.h"

class TVellStringList : public TVellList, public virtual YVellStringList, public virtual YVellCopyable
{
    VELL_CLASS(TVellStringList)

public:
    static Ref<YVellStringList> Create();
    static Ref<YVellStringList> CreateWithCapacity(int aCapacity);
    static Ref<YVellStringList> CreateWithItem(const Ref<YVellObject>& anItem);
    static Ref<YVellStringList> CreateWithItems(std::initializer_list<Ref<YVellObject>> anItems);
    // Boxes each text itself; the overload above expects objects that are boxed already.
    static Ref<YVellStringList> CreateWithItems(std::initializer_list<NullableString> iTexts);
    static Ref<YVellStringList> CreateWithItemsFrom(const Ref<YVellImmutableList>& anOther);
    static Ref<YVellStringList> CreateWithItemsFrom(const Ref<YVellEnumerator>& anEnumerator);
    // Splits iText at every separator character outside quotes. Any quote character opens or closes
    // a quoted stretch and stays in the item. An empty text gives no item; aTrimItems trims each item
    // of blanks and control characters.
    static Ref<YVellStringList> CreateBySeparating(
        const QString& iText, const QString& iSeparatorChars, bool aTrimItems, const QString& iQuoteChars = {});

    using TVellList::Add;
    using TVellList::ContainsEqual;
    using TVellList::IndexOfFirstEqual;
    using TVellList::IndexOfLastEqual;
    using TVellList::Insert;
    using TVellList::RemoveItemsEqual;

    // NullString when the item at anIndex is nil.
    NullableString Items(int anIndex) const override;
    NullableString First() const override;
    NullableString Last() const override;
    // Declared alone, this would hide the TVellList overload of the same name. The using line
    // above keeps both callable, and the definition depends on that when it passes on the boxed
    // text. Without a comparator, nil is passed on.
    int IndexOfFirstEqual(
        const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator = nullptr) const override;
    int IndexOfLastEqual(
        const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator = nullptr) const override;
    bool ContainsEqual(
        const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator = nullptr) const override;
    // iTemplate is a format that receives the item's text as its one argument; the default adds
    // nothing around it.
    QString JoinedBy(const QString& iSeparator, const QString& iTemplate = QStringLiteral("%s")) const override;
    Ref<YVellStringList> MutableCopy() const override;
    Ref<YVellImmutableStringList> FrozenCopy() const override;
    Ref<YVellStringList> EmptyCopy() const override;

    // NullString puts nil at anIndex.
    void SetItems(int anIndex, const NullableString& iText) override;
    int Add(const NullableString& iText) override;
    void Insert(int iIndex, const NullableString& iText) override;
    // The result is that of the TVellList overload, which does the matching and removing.
    int RemoveItemsEqual(
        const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator = nullptr) override;
    // Not const, in contrast to FrozenCopy, as it acts on this list itself.
    Ref<YVellImmutableStringList> Freeze() override;

    // This list when frozen, else a deep copy.
    Ref<YVellCopyable> Copy() const override;

protected:
    using TVellList::TVellList;
    // Lets TVellList make a new string list without knowing this class.
    Ref<TVellList> CreateSameClass(int aCapacity) const override;
};
