/*
 * Replaces the text of a view's cell with the modification time of the entry's file, found by the
 * path that the model gives.
 */
#include "TWizardFolderDateDelegate.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

TWizardFolderDateDelegate::TWizardFolderDateDelegate(QObject* aParent)
    : QStyledItemDelegate(aParent)
{ }

QString TWizardFolderDateDelegate::Text(const QModelIndex& anIndex) const
{
    const QString path = anIndex.data(QFileSystemModel::FilePathRole).toString();
    return path.isEmpty() ? QString() : QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat);
}

void TWizardFolderDateDelegate::initStyleOption(QStyleOptionViewItem* rOption, const QModelIndex& anIndex) const
{
    // First, as the base writes the model's own text into the option.
    QStyledItemDelegate::initStyleOption(rOption, anIndex);
    rOption->text = Text(anIndex);
}
