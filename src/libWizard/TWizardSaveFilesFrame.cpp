#include "TWizardSaveFilesFrame.h"

#include "TWizardSpinner.h"
#include "WizardTexts.h"

#include <QPointer>

TWizardSaveFilesFrame::TWizardSaveFilesFrame(const Ref<YQuonFileList>& aFiles, const QString& aTargetFolderPath,
    TQuonTargetFolder aTargetFolder, const TSaveFilesDone& anOnDone, const TSaveFilesFailed& anOnFailed)
    : TWizardFrame(kRes64697.toString(), kRes64698.toString(), fpTransient)
    , fFiles(aFiles)
    , fTargetFolderPath(aTargetFolderPath)
    , fTargetFolder(aTargetFolder)
    , fOnDone(anOnDone)
    , fOnFailed(anOnFailed)
{
    VELL_ASSERT(fFiles);
    VELL_ASSERT(!fTargetFolderPath.isEmpty());
    auto* spinner = new TWizardSpinner(this);
    spinner->setObjectName(QStringLiteral("SpinnerImage"));
    spinner->move(269, 164);
}

void TWizardSaveFilesFrame::Presented()
{
    // A save canceled by Canceled never calls back; the guard is for a page that went without it.
    // The callbacks are copied first: the coordinator removes this page from within them.
    const QPointer<TWizardSaveFilesFrame> self(this);
    fCurrentTask = SaveFilesToFolder(
        fFiles, fTargetFolderPath,
        [self] {
            if (const TSaveFilesDone onDone = self ? self->fOnDone : nullptr)
                onDone();
        },
        [self](const Ref<YQuonFriendlyError>& anError) {
            if (const TSaveFilesFailed onFailed = self ? self->fOnFailed : nullptr)
                onFailed(anError);
        },
        fTargetFolder);
}

void TWizardSaveFilesFrame::Canceled()
{
    if (fCurrentTask)
        fCurrentTask->Cancel();
}
