#pragma once

#include <QTimer>
#include <QWidget>

// The animation of a working page, 32 × 32: twelve spokes whose brightness runs round while the
// spinner is visible.
class TWizardSpinner : public QWidget
{
    Q_OBJECT

public:
    explicit TWizardSpinner(QWidget* aParent);

    // The spoke drawn brightest, 0 to 11.
    int Step() const { return fStep; }

protected:
    void paintEvent(QPaintEvent* anEvent) override;
    void showEvent(QShowEvent* anEvent) override;
    void hideEvent(QHideEvent* anEvent) override;

private:
    void Advance();

    QTimer fTimer;
    int fStep = 0;
};
