#pragma once

#include <QAccessibleWidget>

class TWizardSpinner;

// The spinner as assistive technology sees it: an animation that is busy while it is shown.
class TWizardSpinnerAccessible : public QAccessibleWidget
{
public:
    explicit TWizardSpinnerAccessible(TWizardSpinner* aSpinner);

    QAccessible::State state() const override;
};
