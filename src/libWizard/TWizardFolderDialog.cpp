#include "TWizardFolderDialog.h"

#include "Environment.h"
#include "Quon.h"
#include "QuonFolders.h"
#include "TVellLog.h"
#include "TWizardFolderDateDelegate.h"
#include "Wizard.h"
#include "WizardTexts.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QToolButton>
#include <QTreeView>

namespace {

// The column of the modification time in the dialog's detail view.
constexpr int kDateColumn = 3;

class TFolderIconProvider : public QFileIconProvider
{
public:
    QString type(const QFileInfo& anInfo) const override
    {
        return anInfo.isDir() ? kWizardFolderTypeName.toString() : QFileIconProvider::type(anInfo);
    }
};

} // namespace

TWizardFolderDialog::TWizardFolderDialog(QWidget* aParent)
    : QFileDialog(aParent, kRes64677.toString(), DesktopFolderPath())
{
    setObjectName(QStringLiteral("FolderDialog"));
    // The platform's own dialog cannot refuse a folder before it closes.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    // Qt's Slovak texts leave this button in English; the wizard's own caption serves.
    setLabelText(QFileDialog::Reject, kWizardCancelCaption.toString());
    // Kept for the program's life: the dialog's file model may still use it while the dialog goes.
    static TFolderIconProvider iconProvider;
    setIconProvider(&iconProvider);
    // The folders' dates in the program's formats; the dialog's model writes them in the system's.
    if (auto* view = findChild<QTreeView*>(QStringLiteral("treeView")))
        view->setItemDelegateForColumn(kDateColumn, new TWizardFolderDateDelegate(view));
}

QString TWizardFolderDialog::NewFolderButtonName() const
{
    const auto* button = findChild<QToolButton*>(QStringLiteral("newFolderButton"));
    const QString name = button ? button->toolTip() : QString();
    return name.isEmpty() ? kRes64678.toString() : name;
}

void TWizardFolderDialog::accept()
{
    const QString path = QDir::toNativeSeparators(selectedFiles().value(0));
    AppLog()->Info(QStringLiteral("ModernFolderDialogClickOK: \"%s\""), {path});
    // An entry that is there but is no folder is no place for the files either.
    if (path.isEmpty() || (QFileInfo::exists(path) && !QFileInfo(path).isDir())) {
        ShowTitledMessage(mtWarning, kRes64673.toString());
        return;
    }
    if (!IsFolderUsable(path)) {
        ShowTitledMessage(mtWarning, kRes64674.toString(),
            {HighlightHtml(FolderDisplayName(path)), HighlightHtml(NewFolderButtonName())});
        return;
    }
    fChosenPath = path;
    // Past the file dialog's own check, which refuses a folder that does not exist yet.
    QDialog::accept();
}

QString TWizardFolderDialog::Execute(QWidget* aParent)
{
    TWizardFolderDialog dialog(aParent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    AppLog()->Info(QStringLiteral("SelectFolderUsingModernDialog: \"%s\""), {dialog.ChosenPath()});
    return dialog.ChosenPath();
}
