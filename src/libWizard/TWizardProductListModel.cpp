#include "TWizardProductListModel.h"

#include "Vell.h"

TWizardProductListModel::TWizardProductListModel(const Ref<YQuonProductList>& aProducts, QObject* aParent)
    : QAbstractListModel(aParent)
    , fProducts(aProducts)
{ }

int TWizardProductListModel::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : fProducts->Count();
}

QVariant TWizardProductListModel::data(const QModelIndex& anIndex, int aRole) const
{
    if (aRole != Qt::DisplayRole || !anIndex.isValid())
        return {};
    return Product(anIndex)->Name();
}

Ref<YQuonProduct> TWizardProductListModel::Product(const QModelIndex& anIndex) const
{
    VELL_ASSERT(anIndex.isValid() && anIndex.row() < fProducts->Count());
    return fProducts->Items(anIndex.row());
}
