#pragma once

#include "YQuonProductList.h"

#include <QAbstractListModel>

// The rows of the product list: one per product, in the list's order. The rows are drawn by
// TWizardProductDelegate; the display text is the product's name, the accessible text all that the
// row shows, in reading order.
class TWizardProductListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    TWizardProductListModel(const Ref<YQuonProductList>& aProducts, QObject* aParent);

    int rowCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& anIndex, int aRole = Qt::DisplayRole) const override;

    // The product of a valid row (assertion).
    Ref<YQuonProduct> Product(const QModelIndex& anIndex) const;

private:
    // "Alpha 10, 10.01.000, 15.1.2024, predplatné do 31.12.2030 licencie DEMO-1010".
    static QString AccessibleText(const Ref<YQuonProduct>& aProduct);

    const Ref<YQuonProductList> fProducts;
};
