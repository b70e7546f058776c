/*
 * Turns mouse releases into clicks and keeps the cursor in step with the link state.
 */
#include "TClickableLabel.h"

#include <QMouseEvent>

TClickableLabel::TClickableLabel(QWidget* aParent)
    : QLabel(aParent)
{
    setCursor(Qt::PointingHandCursor);
}

void TClickableLabel::SetLink(bool aLink)
{
    fLink = aLink;
    if (aLink)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TClickableLabel::mouseReleaseEvent(QMouseEvent* anEvent)
{
    // The label also gets the release of a press dragged off it, which is no click.
    if (anEvent->button() == Qt::LeftButton && rect().contains(anEvent->position().toPoint()))
        emit Clicked();
    QLabel::mouseReleaseEvent(anEvent);
}
