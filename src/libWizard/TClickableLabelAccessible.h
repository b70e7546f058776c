#pragma once

#include <QAccessibleWidget>

class TClickableLabel;

// A clickable label that is a link, as assistive technology sees it: named by its text unless it has
// an accessible name, with the press action of a click.
class TClickableLabelAccessible : public QAccessibleWidget
{
public:
    explicit TClickableLabelAccessible(TClickableLabel* aLabel);

    QString text(QAccessible::Text aText) const override;
    QStringList actionNames() const override;
    void doAction(const QString& anActionName) override;

private:
    TClickableLabel* Label() const;
};
