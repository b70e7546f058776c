/*
 * Lists the names of the installation files, one per line, on a page whose Next button is
 * disabled.
 */
#include "TWizardPlaceholderFrame.h"

#include "WizardTexts.h"
#include "YQuonFile.h"

#include <QLabel>

TWizardPlaceholderFrame::TWizardPlaceholderFrame(
    const Ref<YQuonFileList>& anInstallationFiles, const QString& anInstallStartFileName)
    : TWizardFrame(kRes64693.toString(), kRes64694.toString(), fpPersistent)
    , fInstallationFiles(anInstallationFiles)
    , fInstallStartFileName(anInstallStartFileName)
{
    QStringList names;
    // An empty list gives an empty label; a nil list is not allowed.
    for (int i = 0; i < fInstallationFiles->Count(); ++i)
        names.append(fInstallationFiles->Items(i)->Name());
    auto* label = new QLabel(names.join(u'\n'), this);
    // Without this, QLabel could take a name that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->move(64, 40);
    label->adjustSize();
    SetButtonNextEnabled(false);
}
