#pragma once

#include "QuonFolders.h"
#include "TWizardFrame.h"
#include "YQuonFileList.h"
#include "YQuonTask.h"

#include <functional>

using TSaveFilesDone = std::function<void()>;
using TSaveFilesFailed = std::function<void(const Ref<YQuonFriendlyError>& anError)>;

// The working page that writes the installation files into the target folder, all or nothing, with
// the spinner; the outcome goes to the coordinator through the callbacks.
class TWizardSaveFilesFrame : public TWizardFrame
{
    Q_OBJECT

public:
    // aFiles and aTargetFolderPath must be given (assertions).
    TWizardSaveFilesFrame(const Ref<YQuonFileList>& aFiles, const QString& aTargetFolderPath,
        TQuonTargetFolder aTargetFolder, const TSaveFilesDone& anOnDone, const TSaveFilesFailed& anOnFailed);

    void Presented() override;
    // The running save is canceled: what it wrote goes again, and its callbacks never come. One that
    // has committed is done: its done callback comes all the same.
    void Canceled() override;

    Ref<YQuonTask> CurrentTask() const override { return fCurrentTask; }

private:
    const Ref<YQuonFileList> fFiles;
    const QString fTargetFolderPath;
    const TQuonTargetFolder fTargetFolder;
    const TSaveFilesDone fOnDone;
    const TSaveFilesFailed fOnFailed;
    Ref<YQuonTask> fCurrentTask;
};
