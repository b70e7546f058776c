/*
 * Paints a ring of fading spokes and turns it by one spoke per timer tick. Showing the widget
 * starts the timer and hiding it stops the timer, so a hidden spinner asks for no repaints;
 * painting depends only on the current step.
 */
#include "TWizardSpinner.h"

#include "WizardTexts.h"

#include <QPainter>

namespace {

const int kSpokeCount = 12;
// A full turn takes 12 × 80 = 960 ms.
const int kStepIntervalMs = 80;

} // namespace

TWizardSpinner::TWizardSpinner(QWidget* aParent)
    : QWidget(aParent)
{
    setFixedSize(32, 32);
    setAccessibleName(kWizardSpinnerName.toString());
    fTimer.setInterval(kStepIntervalMs);
    connect(&fTimer, &QTimer::timeout, this, &TWizardSpinner::Advance);
}

void TWizardSpinner::Advance()
{
    fStep = (fStep + 1) % kSpokeCount;
    update();
}

void TWizardSpinner::showEvent(QShowEvent* anEvent)
{
    QWidget::showEvent(anEvent);
    fTimer.start();
}

void TWizardSpinner::hideEvent(QHideEvent* anEvent)
{
    fTimer.stop();
    QWidget::hideEvent(anEvent);
}

void TWizardSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    QColor colour(0x1F, 0x5F, 0xAF);
    for (int spoke = 0; spoke < kSpokeCount; ++spoke) {
        // The brightest spoke is the current step; those behind it fade out.
        const int age = (fStep - spoke + kSpokeCount) % kSpokeCount;
        // Age runs from 0 to 11, so alpha falls from 1.0 to 0.175 and no spoke disappears. With
        // step 2, spoke 5 has age 9 and alpha 0.325.
        colour.setAlphaF(1.0 - age * 0.075);
        painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
        // Restoring drops the rotation, so each angle is measured from the top instead of adding
        // up.
        painter.save();
        painter.rotate(spoke * 360.0 / kSpokeCount);
        painter.drawLine(QPointF(0, -7), QPointF(0, -14));
        painter.restore();
    }
}
