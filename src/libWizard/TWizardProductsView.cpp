#include "TWizardProductsView.h"

#include "TWizardProductDelegate.h"

#include <QScrollBar>
#include <QWheelEvent>

TWizardProductsView::TWizardProductsView(QWidget* aParent)
    : QListView(aParent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TWizardProductsView::wheelEvent(QWheelEvent* anEvent)
{
    const int notches = anEvent->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    QScrollBar* scrollBar = verticalScrollBar();
    scrollBar->setValue(scrollBar->value() - TWizardProductDelegate::RowHeight / 3 * notches);
    anEvent->accept();
}
