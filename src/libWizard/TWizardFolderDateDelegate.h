#pragma once

#include <QStyledItemDelegate>

// Draws the modification time of a file dialog's entry in the program's formats (the default QLocale):
// the dialog's own model writes it in the system's.
class TWizardFolderDateDelegate : public QStyledItemDelegate
{
public:
    explicit TWizardFolderDateDelegate(QObject* aParent);

    // The time of the entry at anIndex of a file system model (or a proxy of it) in the short format.
    QString Text(const QModelIndex& anIndex) const;

protected:
    void initStyleOption(QStyleOptionViewItem* rOption, const QModelIndex& anIndex) const override;
};
