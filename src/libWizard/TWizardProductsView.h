#pragma once

#include <QListView>

// The product list: whole rows selected one at a time, scrolled by pixels; the mouse wheel moves it
// by a third of a row (19 pixels) per notch, and less than a notch does not move it.
class TWizardProductsView : public QListView
{
    Q_OBJECT

public:
    explicit TWizardProductsView(QWidget* aParent);

protected:
    void wheelEvent(QWheelEvent* anEvent) override;
};
