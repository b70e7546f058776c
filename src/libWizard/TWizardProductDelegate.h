#pragma once

#include "Ref.h"
#include "YHtmlPainter.h"
#include "YQuonProduct.h"

#include <QStyledItemDelegate>

// Draws one row of the product list, 57 pixels high, in the list's font: the version at the top
// right, the name (small HTML, cut short with an ellipsis where it does not fit beside the version) at
// the top left above the subscription, the subscription at the bottom left and the release
// date at the bottom right, 11 pixels from the edges; grey texts for a valid subscription, the
// disabled-text colour for an ended one; a silver line under the row; the selection filled and
// framed in #CBDEFE whether the list has the focus or not; the current row of the focused list framed
// by a dotted line one pixel inside the row, so that the keyboard's place shows.
class TWizardProductDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 57;
    static constexpr int Margin = 11;

    // aBoldNameFont: draw the names in the bold list font ("Segoe UI Semibold" is not installed).
    TWizardProductDelegate(bool aBoldNameFont, QObject* aParent);

    void paint(QPainter* aPainter, const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const override;
    // The product's name as its row shows it.
    QString VisibleName(const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const;

private:
    // The version's left edge.
    static int VersionLeft(const QStyleOptionViewItem& anOption, const Ref<YQuonProduct>& aProduct);
    // The top of the subscription and the release date.
    static int BottomTextTop(const QStyleOptionViewItem& anOption);
    // Where the name is drawn: between the margin and the version, above the subscription.
    static QRect NameFrame(const QStyleOptionViewItem& anOption, const Ref<YQuonProduct>& aProduct);

    const bool fBoldNameFont;
    // One painter for every row: painting runs on each repaint and scroll.
    const Ref<YHtmlPainter> fNamePainter;
};
