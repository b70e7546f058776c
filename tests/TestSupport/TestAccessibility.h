#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

#include <ostream>

class QWidget;

// One object of the accessible tree as a screen reader reads it through Qt's accessibility interfaces.
struct TAccessibleEntry {
    QAccessible::Role Role;
    QString Name;
    QString Description;
    // The states that tell a control's condition, in this order: "disabled", "checked", "selected",
    // "busy", "password", "read-only", separated by blanks. The focus is left out: where it lies is a
    // matter of its own.
    QString States;
    // The value: an edit's text, a bar's current value.
    QString Value;

    bool operator==(const TAccessibleEntry&) const = default;
};
void PrintTo(const TAccessibleEntry& anEntry, std::ostream* anOut);

// aWidget's object and those below it that are showing (not invisible), depth first.
QList<TAccessibleEntry> ShowingAccessibleTree(QWidget* aWidget);
// Every object of aWidget's tree, showing or not.
QList<TAccessibleEntry> WholeAccessibleTree(QWidget* aWidget);
