#pragma once

#include "Ref.h"
#include "YHtmlPainter.h"

#include <QStyledItemDelegate>

// Draws one row of the product list, 57 pixels high, in the list's font: the version at the top
// right, the name (small HTML) at the top left, the subscription at the bottom left and the release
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

private:
    const bool fBoldNameFont;
    // One painter for every row: painting runs on each repaint and scroll.
    const Ref<YHtmlPainter> fNamePainter;
};
