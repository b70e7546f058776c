/*
 * Holds file links in the order of their JSON array and answers questions about them as a whole.
 * Items gives nil for an entry that is no file link, and the loops here check for it.
 */
#include "TQuonFileLinkList.h"

#include "TQuonFileLink.h"
#include "VellText.h"

Ref<YQuonFileLinkList> TQuonFileLinkList::Create(const TJsonValue& anArray)
{
    VELL_ASSERT(anArray.is_array());
    Ref<YQuonFileLinkList> list = Adopt(new TQuonFileLinkList(int(anArray.size())));
    for (const TJsonValue& item : anArray)
        list->Add(TQuonFileLink::Create(JsonAsObject(item)));
    return list;
}

Ref<YQuonFileLink> TQuonFileLinkList::Items(int anIndex) const
{
    const Ref<YVellObject> item = GetItem(anIndex);
    return item ? item->GetSupported<YQuonFileLink>() : nullptr;
}

bool TQuonFileLinkList::ContainsLinkWithFileName(const QString& aFileName) const
{
    for (int i = FirstIndex(); i <= LastIndex(); ++i) {
        const Ref<YQuonFileLink> link = Items(i);
        if (link && TextsEqual(link->FileName(), aFileName, cmCaseInsensitive))
            return true;
    }
    return false;
}

// One link without a size leaves the total unknown, since a sum of the others would be too small.
// An empty list has the total 0.
Opt<qint64> TQuonFileLinkList::TotalSize() const
{
    qint64 total = 0;
    for (int i = FirstIndex(); i <= LastIndex(); ++i) {
        const Ref<YQuonFileLink> link = Items(i);
        // Sizes beyond any disk's make no total either, rather than a wrapped one.
        if (!link || !link->Size().HasValue() || __builtin_add_overflow(total, link->Size().Value(), &total))
            return nullptr;
    }
    return total;
}

Ref<YVellCopyable> TQuonFileLinkList::Copy() const
{
    return ListCopy().As<YVellCopyable>();
}

Ref<TVellList> TQuonFileLinkList::CreateSameClass(int aCapacity) const
{
    return Adopt(new TQuonFileLinkList(aCapacity));
}
