#pragma once

#include "YQuonProduct.h"
#include "YVellList.h"

// The products licensed to the user's company.
class YQuonProductList : public virtual YVellList
{
public:
    static constexpr const char* Guid = "{1FD26FFF-2242-4C3A-8F9E-3CF6B256C34F}";

    virtual Ref<YQuonProduct> Items(int anIndex) const = 0;
};
