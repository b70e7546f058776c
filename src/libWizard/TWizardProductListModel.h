#pragma once

#include "YQuonProductList.h"

#include <QAbstractListModel>

// The rows of the product list: one per product, in the list's order. The rows are drawn by
// TWizardProductDelegate; the display text is the product's name.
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
    const Ref<YQuonProductList> fProducts;
};
