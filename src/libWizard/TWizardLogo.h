#pragma once

#include "TClickableLabel.h"

class QPainter;

// The logo of the title strip, 56 × 35, painted for the screen's pixel ratio: sharp at any scale.
class TWizardLogo : public TClickableLabel
{
    Q_OBJECT

public:
    explicit TWizardLogo(QWidget* aParent);

    // Paints the logo into the 56 × 35 box at the painter's origin.
    static void Paint(QPainter& aPainter);

protected:
    void paintEvent(QPaintEvent* anEvent) override;
};
