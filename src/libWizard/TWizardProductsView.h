#pragma once

#include <QListView>

// The product list: whole rows selected one at a time, scrolled by pixels; the mouse wheel moves it
// by a third of a row (19 pixels) per notch, and less than a notch does not move it. While no row is
// selected, Down and Up select the current row (the first once the list has had the focus) instead of
// moving past it.
class TWizardProductsView : public QListView
{
    Q_OBJECT

public:
    explicit TWizardProductsView(QWidget* aParent);

protected:
    void wheelEvent(QWheelEvent* anEvent) override;
    void keyPressEvent(QKeyEvent* anEvent) override;
};
