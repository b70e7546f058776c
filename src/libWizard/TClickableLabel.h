#pragma once

#include <QLabel>

// A label that reports a click of the left mouse button, with the hand cursor.
class TClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TClickableLabel(QWidget* aParent);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* anEvent) override;
};
