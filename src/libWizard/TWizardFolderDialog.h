#pragma once

#include <QFileDialog>

// The dialog that picks the folder for the installation files, starting at the desktop. It refuses,
// before it closes, what is not a folder and a folder that is not empty, with a warning each, and
// stays open; a new folder or an empty one closes it.
class TWizardFolderDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit TWizardFolderDialog(QWidget* aParent);

    // The folder confirmed, in the platform's form; empty until then.
    const QString& ChosenPath() const { return fChosenPath; }
    // The name of the dialog's button that makes a new folder, as the dialog shows it.
    QString NewFolderButtonName() const;

    // Runs the dialog over aParent: the folder confirmed, or empty when canceled.
    static QString Execute(QWidget* aParent);

public slots:
    void accept() override;

private:
    QString fChosenPath;
};
