/*
 * Turns a JSON array into a list of products and gives its items back with their product
 * interface.
 */
#include "TQuonProductList.h"

#include "TQuonProduct.h"

Ref<YQuonProductList> TQuonProductList::Create(const TJsonValue& anArray)
{
    VELL_ASSERT(anArray.is_array());
    Ref<YQuonProductList> list = Adopt(new TQuonProductList(int(anArray.size())));
    for (const TJsonValue& item : anArray)
        list->Add(TQuonProduct::Create(JsonAsObject(item)));
    return list;
}

Ref<YQuonProduct> TQuonProductList::Items(int anIndex) const
{
    const Ref<YVellObject> item = GetItem(anIndex);
    // A nil entry stays nil; it is not asked for its interface.
    return item ? item->GetSupported<YQuonProduct>() : nullptr;
}

Ref<TVellList> TQuonProductList::CreateSameClass(int aCapacity) const
{
    return Adopt(new TQuonProductList(aCapacity));
}
