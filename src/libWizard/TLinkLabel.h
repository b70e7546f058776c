#pragma once

#include "TClickableLabel.h"

// A clickable label that the keyboard reaches as well: a Tab stop that Enter, keypad Enter and Space
// click, with a focus frame; the letter after '&' in its text is its accelerator (Alt+letter), which
// clicks it too.
class TLinkLabel : public TClickableLabel
{
    Q_OBJECT

public:
    explicit TLinkLabel(QWidget* aParent);

protected:
    bool event(QEvent* anEvent) override;
    void keyPressEvent(QKeyEvent* anEvent) override;
    void paintEvent(QPaintEvent* anEvent) override;
};
