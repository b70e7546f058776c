/*
 * Turns a product list into rows for a Qt view: rowCount and data read the list on each call, and
 * data gets the product behind an index from Product.
 */
#include "TWizardProductListModel.h"

#include "Dorrik.h"
#include "EnvironmentStart.h"
#include "Quon.h"
#include "Vell.h"

TWizardProductListModel::TWizardProductListModel(const Ref<YQuonProductList>& aProducts, QObject* aParent)
    : QAbstractListModel(aParent)
    , fProducts(aProducts)
{ }

int TWizardProductListModel::rowCount(const QModelIndex& aParent) const
{
    // A valid parent is a row, and rows have no children; any other answer would make the list a
    // tree.
    return aParent.isValid() ? 0 : fProducts->Count();
}

QVariant TWizardProductListModel::data(const QModelIndex& anIndex, int aRole) const
{
    if (!anIndex.isValid())
        return {};
    if (aRole == Qt::DisplayRole)
        return Product(anIndex)->Name();
    if (aRole == Qt::AccessibleTextRole)
        return AccessibleText(Product(anIndex));
    return {};
}

QString TWizardProductListModel::AccessibleText(const Ref<YQuonProduct>& aProduct)
{
    QStringList parts = {aProduct->Name(), ProductVersionText(aProduct->Version())};
    // A product may lack a release date; its part is then left out, so that no empty item stands
    // between the commas.
    if (aProduct->ReleaseDate().HasValue())
        parts.append(DateToText(aProduct->ReleaseDate().Value()));
    parts.append(SubscriptionText(aProduct));
    return parts.join(QStringLiteral(", "));
}

Ref<YQuonProduct> TWizardProductListModel::Product(const QModelIndex& anIndex) const
{
    VELL_ASSERT(anIndex.isValid() && anIndex.row() < fProducts->Count());
    return fProducts->Items(anIndex.row());
}
