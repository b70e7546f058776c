/*
 * Draws the logo as vector shapes in fixed logical coordinates, with no image to scale. The
 * widget's paint event only opens a painter on itself and hands it to the static painting method,
 * which works on any other painter as well.
 */
#include "TWizardLogo.h"

#include <QPainter>
#include <QPainterPath>

TWizardLogo::TWizardLogo(QWidget* aParent)
    : TClickableLabel(aParent)
{ }

void TWizardLogo::Paint(QPainter& aPainter)
{
    // A folder-blue badge with a white arrow into a tray: downloading, the program's one job.
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(QColor(0x1F, 0x5F, 0xAF));
    // The badge spans x from 10.5 to 44.5, so its middle is 27.5, the x of the arrow's tip.
    aPainter.drawRoundedRect(QRectF(10.5, 0.5, 34, 34), 7, 7);
    aPainter.setBrush(Qt::white);
    QPainterPath arrow;
    arrow.moveTo(24.5, 5);
    arrow.lineTo(30.5, 5);
    arrow.lineTo(30.5, 15);
    arrow.lineTo(36, 15);
    arrow.lineTo(27.5, 24);
    arrow.lineTo(19, 15);
    arrow.lineTo(24.5, 15);
    arrow.closeSubpath();
    aPainter.drawPath(arrow);
    // The arrow was filled without an outline; the tray is the reverse, an open line drawn with
    // the pen only.
    aPainter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    aPainter.setBrush(Qt::NoBrush);
    aPainter.drawPolyline(QPolygonF({QPointF(17, 24), QPointF(17, 29), QPointF(38, 29), QPointF(38, 24)}));
    aPainter.restore();
}

void TWizardLogo::paintEvent(QPaintEvent* /*anEvent*/)
{
    QPainter painter(this);
    Paint(painter);
}
