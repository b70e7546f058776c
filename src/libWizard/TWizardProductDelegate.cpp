/*
 * Paints one product as a list row: the name at the top left, the version at the top right, the
 * subscription text and the release date at the bottom. The positions are computed from the row
 * rectangle and the font metrics by small helpers, which both the painting and the shortening of
 * the name use, so they agree on the room the name has. Every call reads the product from the
 * model anew; no row data is kept here.
 */
#include "TWizardProductDelegate.h"

#include "Dorrik.h"
#include "Environment.h"
#include "EnvironmentStart.h"
#include "Quon.h"
#include "THtmlPainter.h"
#include "TWizardProductListModel.h"
#include "Vell.h"
#include "Wizard.h"

#include <QPainter>

namespace {

const QColor kSelectionColor(0xCB, 0xDE, 0xFE);
const QColor kValidDetailColor(0x80, 0x80, 0x80);
const QColor kGridLineColor(0xC0, 0xC0, 0xC0);

} // namespace

TWizardProductDelegate::TWizardProductDelegate(bool aBoldNameFont, QObject* aParent)
    : QStyledItemDelegate(aParent)
    , fBoldNameFont(aBoldNameFont)
    , fNamePainter(THtmlPainter::Create())
{ }

QSize TWizardProductDelegate::sizeHint(const QStyleOptionViewItem& anOption, const QModelIndex&) const
{
    // Only the height is fixed; the width is whatever the view offers in the option.
    return {anOption.rect.width(), RowHeight};
}

void TWizardProductDelegate::paint(
    QPainter* aPainter, const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const
{
    // The index must belong directly to a TWizardProductListModel; the index of a proxy model
    // would give nil here.
    const auto* model = qobject_cast<const TWizardProductListModel*>(anIndex.model());
    VELL_ASSERT(model);
    const Ref<YQuonProduct> product = model->Product(anIndex);
    const QRect& row = anOption.rect;
    aPainter->save();
    // The background comes first, since everything after it is drawn on top.
    if (anOption.state & QStyle::State_Selected)
        aPainter->fillRect(row, kSelectionColor);
    aPainter->setPen(kGridLineColor);
    // QRect::bottom() is the last pixel row inside the rectangle, so the line stays within its own
    // row.
    aPainter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    if (anOption.state & QStyle::State_HasFocus) {
        aPainter->setPen(QPen(anOption.palette.color(QPalette::Active, QPalette::WindowText), 1, Qt::DotLine));
        // The outline runs one pixel wider and higher than the rectangle: from 1 to the row's width
        // minus 2, and down to 2 above the grid line.
        aPainter->drawRect(row.left() + 1, row.top() + 1, row.width() - 3, row.height() - 4);
    }

    const bool valid = product->SubscriptionValid();
    // A product without a valid subscription has all its texts, the name included, in the
    // palette's disabled color.
    const QColor detailColor = valid ? kValidDetailColor : anOption.palette.color(QPalette::Disabled, QPalette::Text);
    // The metrics must be of the font set on the painter below, or the right-aligned texts would
    // miss the margin.
    const QFontMetrics metrics(anOption.font);
    // anX, aY: the text's top left corner.
    const auto drawText
        = [&](int anX, int aY, const QString& aText) { aPainter->drawText(anX, aY + metrics.ascent(), aText); };
    aPainter->setFont(anOption.font);
    aPainter->setPen(detailColor);

    const QString version = ProductVersionText(product->Version());
    drawText(VersionLeft(anOption, product), row.top() + Margin, version);

    const int bottomTextTop = BottomTextTop(anOption);
    drawText(row.left() + Margin, bottomTextTop, SubscriptionText(product));
    // Without a release date the corner stays empty.
    if (product->ReleaseDate().HasValue()) {
        const QString releaseDate = DateToText(product->ReleaseDate().Value());
        // QRect::right() is left + width - 1, so 1 is added to get the edge. In a row from x 0
        // with width 400, a date 60 wide starts at 340 - Margin.
        drawText(row.right() + 1 - metrics.horizontalAdvance(releaseDate) - Margin, bottomTextTop, releaseDate);
    }

    // VisibleName measures with this same font; the two must change together, or the shortened
    // name would not fit its frame.
    aPainter->setFont(SemiboldFont(anOption.font, fBoldNameFont));
    aPainter->setPen(valid ? anOption.palette.color(QPalette::Active, QPalette::WindowText) : detailColor);
    // The name is shortened first and escaped afterwards: the width is then that of the visible
    // characters, and no entity can be cut in half.
    fNamePainter->Paint(HtmlEscape(VisibleName(anOption, anIndex)), NameFrame(anOption, product), *aPainter);
    aPainter->restore();
}

QString TWizardProductDelegate::VisibleName(const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const
{
    const Ref<YQuonProduct> product = qobject_cast<const TWizardProductListModel*>(anIndex.model())->Product(anIndex);
    // A name that fits comes back unchanged; a longer one loses its end to an ellipsis.
    return QFontMetrics(SemiboldFont(anOption.font, fBoldNameFont))
        .elidedText(product->Name(), Qt::ElideRight, NameFrame(anOption, product).width());
}

// Depends on the width of the version text, so a longer version leaves less room for the name.
int TWizardProductDelegate::VersionLeft(const QStyleOptionViewItem& anOption, const Ref<YQuonProduct>& aProduct)
{
    const QString version = ProductVersionText(aProduct->Version());
    return anOption.rect.right() + 1 - QFontMetrics(anOption.font).horizontalAdvance(version) - Margin;
}

int TWizardProductDelegate::BottomTextTop(const QStyleOptionViewItem& anOption)
{
    return anOption.rect.bottom() + 1 - QFontMetrics(anOption.font).height() - Margin;
}

// Both corners given to QRect are inside it, hence the - 1 on each. With the version at x 300 in a
// row from x 0, the frame runs from 10 to 289, 280 wide, and leaves 10 pixels free before the
// version.
QRect TWizardProductDelegate::NameFrame(const QStyleOptionViewItem& anOption, const Ref<YQuonProduct>& aProduct)
{
    // Above the subscription line, so that a name that breaks its line never covers it.
    return QRect(QPoint(anOption.rect.left() + 10, anOption.rect.top() + Margin),
        QPoint(VersionLeft(anOption, aProduct) - 10 - 1, BottomTextTop(anOption) - 1));
}
