#pragma once

#include <QListView>

// The product list: whole rows selected one at a time, scrolled by pixels; the mouse wheel moves it
// by a third of a row (19 pixels) per notch; parts of a notch add up until they make a notch. While no row is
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

private:
    // The wheel's turn not yet scrolled: less than a notch either way.
    int fWheelDelta = 0;
};
