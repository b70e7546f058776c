#include "TClickableLabelAccessible.h"

#include "TClickableLabel.h"

TClickableLabelAccessible::TClickableLabelAccessible(TClickableLabel* aLabel)
    : QAccessibleWidget(aLabel, QAccessible::Link)
{ }

TClickableLabel* TClickableLabelAccessible::Label() const
{
    return static_cast<TClickableLabel*>(widget());
}

QString TClickableLabelAccessible::text(QAccessible::Text aText) const
{
    if (aText == QAccessible::Name && Label()->accessibleName().isEmpty())
        return Label()->text();
    return QAccessibleWidget::text(aText);
}

QStringList TClickableLabelAccessible::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void TClickableLabelAccessible::doAction(const QString& anActionName)
{
    if (anActionName == pressAction())
        emit Label()->Clicked();
    else
        QAccessibleWidget::doAction(anActionName);
}
