#pragma once

#include "DbxJsonHelpers.h"
#include "TVellList.h"
#include "YQuonProductList.h"

class TQuonProductList : public TVellList, public virtual YQuonProductList
{
    VELL_CLASS(TQuonProductList)

public:
    // One product of each item of anArray, an array (assertion), in order; every item must be an
    // object. Raises what reading a product raises.
    static Ref<YQuonProductList> Create(const TJsonValue& anArray);

    Ref<YQuonProduct> Items(int anIndex) const override;

protected:
    using TVellList::TVellList;
    Ref<TVellList> CreateSameClass(int aCapacity) const override;
};
