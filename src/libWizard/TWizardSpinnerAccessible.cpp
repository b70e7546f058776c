/*
 * Adds the busy flag to the widget's accessible state, reading visibility afresh at each query, so
 * nothing can go stale.
 */
#include "TWizardSpinnerAccessible.h"

#include "TWizardSpinner.h"

TWizardSpinnerAccessible::TWizardSpinnerAccessible(TWizardSpinner* aSpinner)
    : QAccessibleWidget(aSpinner, QAccessible::Animation)
{ }

QAccessible::State TWizardSpinnerAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.busy = widget()->isVisible();
    return state;
}
