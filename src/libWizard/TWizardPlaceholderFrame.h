#pragma once

#include "TWizardFrame.h"
#include "YQuonCompany.h"
#include "YQuonProductList.h"

// Stands in for the product page until it is built: the company and the names of its products,
// a persistent page without Next.
class TWizardPlaceholderFrame : public TWizardFrame
{
    Q_OBJECT

public:
    TWizardPlaceholderFrame(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts);

    const Ref<YQuonProductList>& Products() const { return fProducts; }

private:
    const Ref<YQuonProductList> fProducts;
};
