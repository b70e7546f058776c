/*
 * Builds the page on which the user picks one of a company's products and hands the choice to a
 * callback. The constructor sorts the shared product list before wrapping it in a model, then lays
 * an information label over the view; an empty list shows that label and disables Next. On Next,
 * the model turns the selected index back into a product, and the callback gets it only if its
 * subscription is valid. Otherwise a message is shown and the callback is not called.
 */
#include "TWizardSelectProductFrame.h"

#include "Dorrik.h"
#include "DorrikTexts.h"
#include "Environment.h"
#include "EnvironmentStart.h"
#include "TWizardProductDelegate.h"
#include "TWizardProductListModel.h"
#include "TWizardProductsView.h"
#include "WizardTexts.h"

#include <QLabel>

namespace {

const QColor kEmptyInfoColor(0x80, 0x80, 0x80);
// The left edge also limits the company name, which starts at x 18: 398 - 18 leaves it 380 pixels.
const QRect kCompanyIcGeometry(398, 8, 153, 15);

} // namespace

TWizardSelectProductFrame::TWizardSelectProductFrame(
    const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts, const TProductSelectionDone& anOnDone)
    : TWizardFrame(kRes65030.toString(), kRes65031.toString(), fpPersistent)
    , fProducts(aProducts)
    , fOnDone(anOnDone)
{
    VELL_ASSERT(aCompany);
    auto* companyNameLabel = new QLabel(this);
    companyNameLabel->setObjectName(QStringLiteral("CompanyNameLabel"));
    companyNameLabel->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    companyNameLabel->setFont(bold);
    // Must come before the text is set, because the elision below reads the label's x back.
    companyNameLabel->move(18, 8);
    // A long name ends with an ellipsis before the IČO; a screen reader gets it whole.
    companyNameLabel->setText(QFontMetrics(bold).elidedText(
        aCompany->Name(), Qt::ElideRight, kCompanyIcGeometry.left() - companyNameLabel->x()));
    companyNameLabel->setAccessibleName(aCompany->Name());
    companyNameLabel->adjustSize();
    auto* companyIcLabel = new QLabel(FormatWithObjects(kRes65032.toString(), {aCompany->IC()}), this);
    companyIcLabel->setObjectName(QStringLiteral("CompanyIcLabel"));
    companyIcLabel->setTextFormat(Qt::PlainText);
    companyIcLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    companyIcLabel->setGeometry(kCompanyIcGeometry);

    VELL_ASSERT(aProducts);
    // Sorted before the model exists, so no view has to be told about a changed order. The
    // caller's list is the same object and changes too.
    SortProductsForSelection(fProducts);
    fProductsView = new TWizardProductsView(this);
    fProductsView->setObjectName(QStringLiteral("ProductsView"));
    fProductsView->setAccessibleName(kRes65030.toString());
    fProductsView->setGeometry(16, 32, 537, 313);
    // A view does not own its model or its delegate; making it their parent has them deleted with
    // it.
    fProductsView->setModel(new TWizardProductListModel(fProducts, fProductsView));
    fProductsView->setItemDelegate(new TWizardProductDelegate(!SemiboldFontInstalled(), fProductsView));

    fEmptyInfo = new QLabel(this);
    fEmptyInfo->setObjectName(QStringLiteral("EmptyInfo"));
    fEmptyInfo->setTextFormat(Qt::PlainText);
    fEmptyInfo->setAlignment(Qt::AlignCenter);
    fEmptyInfo->setWordWrap(true);
    // Lies inside the view's rectangle and shares its horizontal centre: 16 + 537 / 2 and 32 + 505
    // / 2 are both 284.5.
    fEmptyInfo->setGeometry(32, 176, 505, 41);
    QPalette palette = fEmptyInfo->palette();
    palette.setColor(QPalette::WindowText, kEmptyInfoColor);
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    fEmptyInfo->setPalette(palette);
    fEmptyInfo->setAutoFillBackground(true);
    if (fProducts->Count() == 0) {
        fEmptyInfo->setText(FormatWithObjects(kRes65033.toString(), {aCompany->Name()}));
        fEmptyInfo->raise();
        SetButtonNextEnabled(false);
    } else
        fEmptyInfo->hide();
}

QWidget* TWizardSelectProductFrame::FocusTarget()
{
    return fProductsView;
}

void TWizardSelectProductFrame::ButtonNextClick()
{
    // The list gives the first row the focus without selecting it: only a selected row counts.
    const QModelIndexList selected = fProductsView->selectionModel()->selectedIndexes();
    // Must stay ahead of first() below, which needs a non-empty list.
    if (selected.isEmpty()) {
        ShowTitledMessage(mtInformation, kRes65036.toString());
        return;
    }
    // The cast holds only while the view keeps the model that the constructor gave it.
    const Ref<YQuonProduct> product
        = static_cast<const TWizardProductListModel*>(fProductsView->model())->Product(selected.first());
    if (!product->SubscriptionValid()) {
        // The arguments are inserted as HTML, so a name containing "<" or "&" has to be escaped
        // here.
        ShowTitledMessage(mtInformation, kSubscriptionEndedMessage.toString(),
            {HtmlEscape(product->Name()), HtmlEscape(product->LicenseNumber()),
                DateToText(product->SubscriptionEndDate())});
        return;
    }
    // Calling an empty std::function would throw, so without a callback a valid choice has no
    // effect.
    if (fOnDone)
        fOnDone(product);
}
