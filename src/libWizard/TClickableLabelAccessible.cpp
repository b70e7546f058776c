/*
 * Presents the label to assistive technology, answering from the label's current text and turning
 * a press into its Clicked signal.
 */
#include "TClickableLabelAccessible.h"

#include "TClickableLabel.h"

#include <QKeySequence>
#include <QRegularExpression>

TClickableLabelAccessible::TClickableLabelAccessible(TClickableLabel* aLabel)
    : QAccessibleWidget(aLabel, QAccessible::Link)
{ }

TClickableLabel* TClickableLabelAccessible::Label() const
{
    // The constructor takes no other kind of widget, so the cast holds.
    return static_cast<TClickableLabel*>(widget());
}

QString TClickableLabelAccessible::text(QAccessible::Text aText) const
{
    // A link's text may hold its accelerator: said as a key, never as "&".
    if (aText == QAccessible::Name && Label()->accessibleName().isEmpty()) {
        // Drops each marker and keeps the character after it: "&Next" gives "Next", and "A && B"
        // gives "A & B".
        static const QRegularExpression ampersand(QStringLiteral("&(.)"));
        return QString(Label()->text()).replace(ampersand, QStringLiteral("\\1"));
    }
    if (aText == QAccessible::Accelerator)
        return QKeySequence::mnemonic(Label()->text()).toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(aText);
}

QStringList TClickableLabelAccessible::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void TClickableLabelAccessible::doAction(const QString& anActionName)
{
    // The same signal as a mouse click, so whatever is connected to Clicked needs no second path.
    if (anActionName == pressAction())
        emit Label()->Clicked();
    else
        QAccessibleWidget::doAction(anActionName);
}
