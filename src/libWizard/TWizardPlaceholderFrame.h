#pragma once

#include "TWizardFrame.h"
#include "YQuonProduct.h"

// Stands in for the download page until it is built: the chosen product's name, a transient page
// without Next.
class TWizardPlaceholderFrame : public TWizardFrame
{
    Q_OBJECT

public:
    explicit TWizardPlaceholderFrame(const Ref<YQuonProduct>& aProduct);

    const Ref<YQuonProduct>& Product() const { return fProduct; }

private:
    const Ref<YQuonProduct> fProduct;
};
