#include "TClickableLabel.h"

#include <QMouseEvent>

TClickableLabel::TClickableLabel(QWidget* aParent)
    : QLabel(aParent)
{
    setCursor(Qt::PointingHandCursor);
}

void TClickableLabel::mouseReleaseEvent(QMouseEvent* anEvent)
{
    if (anEvent->button() == Qt::LeftButton && rect().contains(anEvent->position().toPoint()))
        emit Clicked();
    QLabel::mouseReleaseEvent(anEvent);
}
