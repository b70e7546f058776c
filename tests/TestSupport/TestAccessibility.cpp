/*
 * Flattens a widget's accessible tree into a list that tests can compare and Google Test can
 * print. Both tree functions start at the widget's own interface and pass an empty list to a
 * recursive walk, which appends a parent before its children. They differ only in whether
 * invisible objects are left out.
 */
#include "TestAccessibility.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QWidget>

namespace {

QString StatesText(const QAccessible::State& aState)
{
    QStringList states;
    const std::pair<bool, const char*> named[]
        = {{bool(aState.disabled), "disabled"}, {bool(aState.checked), "checked"}, {bool(aState.selected), "selected"},
            {bool(aState.busy), "busy"}, {bool(aState.passwordEdit), "password"}, {bool(aState.readOnly), "read-only"}};
    // The table's order fixes the text's order: a disabled, checked box gives "disabled checked".
    for (const auto& [on, name] : named)
        if (on)
            states.append(QString::fromLatin1(name));
    return states.join(u' ');
}

QString ValueText(QAccessibleInterface* anInterface)
{
    // A value interface wins over the value text: a progress bar at 40 gives "40".
    if (QAccessibleValueInterface* value = anInterface->valueInterface())
        return value->currentValue().toString();
    return anInterface->text(QAccessible::Value);
}

void Collect(QAccessibleInterface* anInterface, bool aShowingOnly, QList<TAccessibleEntry>& rEntries)
{
    // An invisible object cuts off its whole branch, so children not marked invisible themselves
    // are skipped too.
    if (!anInterface || (aShowingOnly && anInterface->state().invisible))
        return;
    rEntries.append({anInterface->role(), anInterface->text(QAccessible::Name),
        anInterface->text(QAccessible::Description), StatesText(anInterface->state()), ValueText(anInterface)});
    for (int i = 0; i < anInterface->childCount(); ++i)
        Collect(anInterface->child(i), aShowingOnly, rEntries);
}

} // namespace

void PrintTo(const TAccessibleEntry& anEntry, std::ostream* anOut)
{
    // The key is null for a role value the enum does not name, and a null pointer must not be
    // streamed.
    const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(anEntry.Role);
    *anOut << "{" << (role ? role : "?") << ", \"" << anEntry.Name.toStdString() << "\", \""
           << anEntry.Description.toStdString() << "\", \"" << anEntry.States.toStdString() << "\", \""
           << anEntry.Value.toStdString() << "\"}";
}

QList<TAccessibleEntry> ShowingAccessibleTree(QWidget* aWidget)
{
    QList<TAccessibleEntry> entries;
    Collect(QAccessible::queryAccessibleInterface(aWidget), true, entries);
    return entries;
}

QList<TAccessibleEntry> WholeAccessibleTree(QWidget* aWidget)
{
    QList<TAccessibleEntry> entries;
    Collect(QAccessible::queryAccessibleInterface(aWidget), false, entries);
    return entries;
}
