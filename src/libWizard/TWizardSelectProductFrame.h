#pragma once

#include "TWizardFrame.h"
#include "YQuonCompany.h"
#include "YQuonProductList.h"

#include <functional>

class QLabel;
class TWizardProductsView;

using TProductSelectionDone = std::function<void(const Ref<YQuonProduct>& aSelectedProduct)>;

// The company's products, valid subscriptions first, one drawn row each; Next hands the selected
// product on. A persistent page: going back to it shows the same selection.
class TWizardSelectProductFrame : public TWizardFrame
{
    Q_OBJECT

public:
    // aCompany and aProducts must be given (assertions); aProducts is sorted in place.
    TWizardSelectProductFrame(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts,
        const TProductSelectionDone& anOnDone);

    // The list.
    QWidget* FocusTarget() override;
    // No selected row, or a subscription that has ended: an information message; otherwise the
    // product goes to anOnDone.
    void ButtonNextClick() override;

    const Ref<YQuonProductList>& Products() const { return fProducts; }
    TWizardProductsView* ProductsView() const { return fProductsView; }
    QLabel* EmptyInfo() const { return fEmptyInfo; }

private:
    const Ref<YQuonProductList> fProducts;
    const TProductSelectionDone fOnDone;
    TWizardProductsView* fProductsView;
    QLabel* fEmptyInfo;
};
