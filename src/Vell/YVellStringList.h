#pragma once

#include "VellNullable.h"
#include "YVellList.h"

class YVellStringList;

// Read-only list of texts, held as boxed texts; a nil item reads as NullString. Text arguments are
// boxed the same way (NullString gives nil) before they are searched for.
class YVellImmutableStringList : public virtual YVellImmutableList
{
public:
    static constexpr const char* Guid = "{A773D7C3-CED8-4440-BBF8-CCE6DFB2F3BE}";

    using YVellImmutableList::ContainsEqual;
    using YVellImmutableList::IndexOfFirstEqual;
    using YVellImmutableList::IndexOfLastEqual;

    virtual NullableString Items(int anIndex) const = 0;
    // NullString when the list is empty.
    virtual NullableString First() const = 0;
    virtual NullableString Last() const = 0;
    virtual int IndexOfFirstEqual(
        const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator = nullptr) const = 0;
    virtual int IndexOfLastEqual(
        const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator = nullptr) const = 0;
    virtual bool ContainsEqual(
        const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator = nullptr) const = 0;
    // The items in order, each put into iTemplate by FormatWithObjects, with iSeparator between them.
    virtual QString JoinedBy(const QString& iSeparator, const QString& iTemplate = QStringLiteral("%s")) const = 0;
    // Copies are new modifiable lists, except that a frozen list is its own frozen copy.
    virtual Ref<YVellStringList> MutableCopy() const = 0;
    virtual Ref<YVellImmutableStringList> FrozenCopy() const = 0;
    virtual Ref<YVellStringList> EmptyCopy() const = 0;
};

// Modifiable list of texts.
class YVellStringList : public virtual YVellList, public virtual YVellImmutableStringList
{
public:
    static constexpr const char* Guid = "{D5A66EFB-D96E-4958-8AF5-71B940032E30}";

    using YVellList::Add;
    using YVellList::Insert;
    using YVellList::RemoveItemsEqual;

    virtual void SetItems(int anIndex, const NullableString& iText) = 0;
    virtual int Add(const NullableString& iText) = 0;
    virtual void Insert(int iIndex, const NullableString& iText) = 0;
    virtual int RemoveItemsEqual(const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator = nullptr)
        = 0;
    virtual Ref<YVellImmutableStringList> Freeze() = 0;
};
