#pragma once

#include "TQuonProgressPacer.h"
#include "TQuonTransferRate.h"
#include "TWizardFrame.h"
#include "YQuonProduct.h"
#include "YQuonTask.h"
#include "YTaskbarProgress.h"

class QLabel;
class QProgressBar;
class TWizardSpinner;

using TProductDownloadDone
    = std::function<void(const Ref<YQuonFileList>& anInstallationFiles, const QString& anInstallStartFileName)>;
using TProductDownloadFailed = std::function<void(const Ref<YQuonFriendlyError>& anError)>;

// The working page of the download: the spinner while the service prepares the product's download,
// then the downloaded and total megabytes with a bar, shown on the taskbar button too, and once they
// are known the speed and the time left beside the caption. The files and the name of the
// installation's start file, or the failure, go to the coordinator through the callbacks. The label
// and the bar are drawn at most 25 times a second, but always for the last report.
class TWizardDownloadProductFrame : public TWizardFrame
{
    Q_OBJECT

public:
    static constexpr qint64 kDrawIntervalMs = 40;

    // aProduct, anAuthorization and aSession must be given (assertions). aClock paces the drawing
    // of the progress here and on the taskbar (see TQuonProgressPacer) and measures the speed.
    TWizardDownloadProductFrame(const Ref<YQuonProduct>& aProduct, const Ref<YQuonAuthorization>& anAuthorization,
        const Ref<YQuonSession>& aSession, const TProductDownloadDone& anOnDone,
        const TProductDownloadFailed& anOnFailed, const TQuonProgressPacer::TClock& aClock = nullptr);
    // The taskbar shows no progress.
    ~TWizardDownloadProductFrame() override;

    void Presented() override;
    // The running call is canceled; its callbacks never come. The taskbar shows no progress.
    void Canceled() override;

    Ref<YQuonTask> CurrentTask() const override { return fCurrentTask; }
    // Hidden when the page is canceled or destroyed.
    const Ref<YTaskbarProgress>& TaskbarProgress() const { return fTaskbarProgress; }
    // aSize is 0 when the total is not known; the file name is not shown. A report that comes sooner
    // than the pace allows is left out, unless it ends the download or follows a broken connection.
    void Progress(const QString& aFileName, qint64 aSize, qint64 aPosition);
    // The connection broke: the label says so until the download goes on; the speed is measured
    // afresh then.
    void Retrying(int aTry, TQuonRetryReason aReason);

private:
    void SetFileNameLabelText(const QString& aText);

    void Prepared(
        const Ref<YQuonFileLinkList>& aLinks, const Ref<YVellData>& anInstallTxiContent, const QString& aStartFileName);
    void Downloaded(const Ref<YQuonFileList>& aFiles);
    void Failed(const Ref<YQuonFriendlyError>& anError);

    const Ref<YQuonProduct> fProduct;
    const Ref<YQuonAuthorization> fAuthorization;
    const Ref<YQuonSession> fSession;
    const TProductDownloadDone fOnDone;
    const TProductDownloadFailed fOnFailed;
    Ref<YQuonTask> fCurrentTask;
    const Ref<YTaskbarProgress> fTaskbarProgress;
    Ref<YVellData> fInstallTxiContent;
    QString fInstallStartFileName;
    TQuonProgressPacer fPacer;
    TQuonTransferRate fRate;
    bool fRetrying = false;
    TWizardSpinner* fSpinner;
    QLabel* fFileNameLabel;
    QLabel* fProgressLabel;
    QProgressBar* fProgressBar;
};
