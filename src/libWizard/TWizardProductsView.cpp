/*
 * Sets up a single-selection list, turns wheel movement into scroll steps itself, and hands
 * QListView every key except an Up or Down that is to select the current row.
 */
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
    // Holds only while the delegate gives all rows the same height.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TWizardProductsView::wheelEvent(QWheelEvent* anEvent)
{
    // Touchpads and fine wheels send parts of a notch: they add up until they make whole notches.
    fWheelDelta += anEvent->angleDelta().y();
    const int notches = fWheelDelta / QWheelEvent::DefaultDeltasPerStep;
    // The division rounds toward zero, so the remainder keeps its sign: with 120 units to a notch,
    // a sum of -150 scrolls one notch down and leaves -30 for the next event.
    fWheelDelta -= notches * QWheelEvent::DefaultDeltasPerStep;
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
