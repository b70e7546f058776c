/*
 * Keeps texts as boxed objects in TVellList and converts at the edge: incoming texts go through
 * TVellString::Wrap, outgoing items through TextOf. NullString is therefore handed to the base
 * class as nil, and nil is read as NullString. The text overloads for searching, adding and
 * removing box their argument and call the object overload of the same name. Copying and freezing
 * are left to the base class, whose results are narrowed to the string list interfaces.
 */
#include "TVellStringList.h"

#include "TVellString.h"

#include <QStringList>

namespace {

// Turns the out parameter of Unwrapped into a return value. Nil gives NullString; any other item
// must be a boxed text.
NullableString TextOf(const Ref<YVellObject>& anItem)
{
    NullableString text;
    TVellString::Unwrapped(anItem.Get(), text);
    return text;
}

} // namespace

Ref<YVellStringList> TVellStringList::Create()
{
    return CreateWithCapacity(0);
}

Ref<YVellStringList> TVellStringList::CreateWithCapacity(int aCapacity)
{
    return Adopt(new TVellStringList(aCapacity));
}

Ref<YVellStringList> TVellStringList::CreateWithItem(const Ref<YVellObject>& anItem)
{
    return Filled(Create(), {anItem});
}

Ref<YVellStringList> TVellStringList::CreateWithItems(std::initializer_list<Ref<YVellObject>> anItems)
{
    return Filled(Create(), anItems);
}

Ref<YVellStringList> TVellStringList::CreateWithItems(std::initializer_list<NullableString> iTexts)
{
    // The number of texts is known, so it is passed as the capacity before the texts are boxed one
    // by one in Add.
    Ref<YVellStringList> list = CreateWithCapacity(int(iTexts.size()));
    for (const NullableString& text : iTexts)
        list->Add(text);
    return list;
}

Ref<YVellStringList> TVellStringList::CreateWithItemsFrom(const Ref<YVellImmutableList>& anOther)
{
    return FilledFrom(Create(), anOther);
}

Ref<YVellStringList> TVellStringList::CreateWithItemsFrom(const Ref<YVellEnumerator>& anEnumerator)
{
    return FilledFrom(Create(), anEnumerator);
}

Ref<YVellStringList> TVellStringList::CreateBySeparating(
    const QString& iText, const QString& iSeparatorChars, bool aTrimItems, const QString& iQuoteChars)
{
    Ref<YVellStringList> list = Create();
    // Trimming follows splitting: with ";" as separator, "a; b" splits into "a" and " b" and is
    // stored as "a" and "b". An item that trims to nothing is still added, so positions keep
    // matching the separators.
    for (const QString& item : SplitAtAnyOf(iText, iSeparatorChars, iQuoteChars))
        list->Add(aTrimItems ? Trim(item) : item);
    return list;
}

NullableString TVellStringList::Items(int anIndex) const
{
    return TextOf(GetItem(anIndex));
}

NullableString TVellStringList::First() const
{
    return TextOf(FirstItem());
}

NullableString TVellStringList::Last() const
{
    return TextOf(LastItem());
}

int TVellStringList::IndexOfFirstEqual(
    const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator) const
{
    // Wrap returns an object reference, which selects the TVellList overload. Passing iText itself
    // would call this same method again without end. The other text overloads work the same way.
    return IndexOfFirstEqual(TVellString::Wrap(iText), iComparator);
}

int TVellStringList::IndexOfLastEqual(
    const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator) const
{
    return IndexOfLastEqual(TVellString::Wrap(iText), iComparator);
}

bool TVellStringList::ContainsEqual(const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator) const
{
    // A NullString searches for nil, the form in which such a text is handed to the list.
    return ContainsEqual(TVellString::Wrap(iText), iComparator);
}

QString TVellStringList::JoinedBy(const QString& iSeparator, const QString& iTemplate) const
{
    QStringList parts;
    // Each text goes through iTemplate before joining: items a and b with the template "[%s]" and
    // the separator ", " give "[a], [b]". The separator stands only between items, so one item
    // gives no separator.
    for (int i = FirstIndex(); i <= LastIndex(); ++i)
        parts += FormatWithObjects(iTemplate, {Items(i)});
    return parts.join(iSeparator);
}

Ref<YVellStringList> TVellStringList::MutableCopy() const
{
    // Uses the deep copy of the base class, where TVellObjectList offers the shallow one.
    return DeepListCopy().As<YVellStringList>();
}

Ref<YVellImmutableStringList> TVellStringList::FrozenCopy() const
{
    return FrozenListCopy().As<YVellImmutableStringList>();
}

Ref<YVellStringList> TVellStringList::EmptyCopy() const
{
    return EmptyListCopy().As<YVellStringList>();
}

void TVellStringList::SetItems(int anIndex, const NullableString& iText)
{
    // The index is handled by SetItem; NullString arrives there as nil.
    SetItem(anIndex, TVellString::Wrap(iText));
}

int TVellStringList::Add(const NullableString& iText)
{
    return Add(TVellString::Wrap(iText));
}

void TVellStringList::Insert(int iIndex, const NullableString& iText)
{
    Insert(iIndex, TVellString::Wrap(iText));
}

int TVellStringList::RemoveItemsEqual(const NullableString& iText, const Ref<YVellEqualityComparator>& iComparator)
{
    return RemoveItemsEqual(TVellString::Wrap(iText), iComparator);
}

Ref<YVellImmutableStringList> TVellStringList::Freeze()
{
    return FreezeList().As<YVellImmutableStringList>();
}

Ref<YVellCopyable> TVellStringList::Copy() const
{
    // ListCopy chooses between this list and a new one; As then reaches YVellCopyable, which this
    // class adds beside TVellList.
    return ListCopy().As<YVellCopyable>();
}

Ref<TVellList> TVellStringList::CreateSameClass(int aCapacity) const
{
    // Constructed directly and not through CreateWithCapacity, because the caller needs a
    // TVellList reference and that factory returns the interface.
    return Adopt(new TVellStringList(aCapacity));
}
