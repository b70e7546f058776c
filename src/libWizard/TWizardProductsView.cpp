#include "TWizardProductsView.h"

#include "TWizardProductDelegate.h"
#include "Wizard.h"

#include <QKeyEvent>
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

void TWizardProductsView::keyPressEvent(QKeyEvent* anEvent)
{
    const bool upOrDown = anEvent->key() == Qt::Key_Down || anEvent->key() == Qt::Key_Up;
    if (upOrDown && IsPlainKey(*anEvent) && currentIndex().isValid() && !selectionModel()->hasSelection()) {
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        anEvent->accept();
        return;
    }
    QListView::keyPressEvent(anEvent);
}
