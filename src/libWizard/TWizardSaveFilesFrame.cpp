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
    // A saving that commits as the page goes (Back, Cancel) is done all the same: its done callback
    // comes after the page, as long as the window is there.
    const QPointer<QWidget> window = this->window();
    fCurrentTask = SaveFilesToFolder(
        fFiles, fTargetFolderPath,
        [window, onDone = fOnDone] {
            if (window && onDone)
                onDone();
        },
        [window, onFailed = fOnFailed](const Ref<YQuonFriendlyError>& anError) {
            if (window && onFailed)
                onFailed(anError);
        },
        fTargetFolder);
}

void TWizardSaveFilesFrame::Canceled()
{
    if (fCurrentTask)
        fCurrentTask->Cancel();
}
