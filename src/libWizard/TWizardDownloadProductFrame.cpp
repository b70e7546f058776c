/*
 * Runs the download as two service calls in a row: Presented asks the session to prepare it,
 * Prepared keeps the extra install data and the start file's name and begins the transfer, and
 * Downloaded adds that data to the files and passes the result on. fCurrentTask holds the call
 * started last, so Canceled reaches the transfer once the preparation is over. An error of either
 * call ends in Failed. Between start and end, Progress and Retrying share fRetrying, fRate and
 * fPacer, which decide what is drawn and when.
 */
#include "TWizardDownloadProductFrame.h"

#include "Dorrik.h"
#include "DorrikTexts.h"
#include "TQuonFile.h"
#include "TTaskbarProgress.h"
#include "TWizardSpinner.h"
#include "WizardTexts.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace {

// The steps of the window's bar and of the taskbar's, so that one computed value serves both. Byte
// counts would not do, as QProgressBar takes an int and a download over 2 GB would overflow it.
constexpr int kProgressRange = 1000;

} // namespace

TWizardDownloadProductFrame::TWizardDownloadProductFrame(const Ref<YQuonProduct>& aProduct,
    const Ref<YQuonAuthorization>& anAuthorization, const Ref<YQuonSession>& aSession,
    const TProductDownloadDone& anOnDone, const TProductDownloadFailed& anOnFailed,
    const TQuonProgressPacer::TClock& aClock)
    : TWizardFrame(kRes64691.toString(), kRes64692.toString(), fpTransient)
    , fProduct(aProduct)
    , fAuthorization(anAuthorization)
    , fSession(aSession)
    , fOnDone(anOnDone)
    , fOnFailed(anOnFailed)
    , fTaskbarProgress(TTaskbarProgress::Create(aClock))
    , fPacer(kDrawIntervalMs, aClock)
    , fRate(aClock)
    , fSpinner(new TWizardSpinner(this))
    , fFileNameLabel(new QLabel(this))
    , fProgressLabel(new QLabel(this))
    , fProgressBar(new QProgressBar(this))
{
    VELL_ASSERT(fProduct);
    VELL_ASSERT(fAuthorization);
    VELL_ASSERT(fSession);
    fSpinner->setObjectName(QStringLiteral("SpinnerImage"));
    fSpinner->move(269, 164);
    fFileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    fFileNameLabel->move(58, 160);
    SetFileNameLabelText(kWizardDownloadingFilesCaption.toString());
    // The caption, the amounts and the bar stay hidden until Prepared has started the transfer;
    // the spinner has the place until then.
    fFileNameLabel->hide();
    // The caption above the bar names the bar for a screen reader.
    fFileNameLabel->setBuddy(fProgressBar);
    fProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    fProgressLabel->setTextFormat(Qt::PlainText);
    fProgressLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right edge, 362 + 149 = 511, meets that of the bar below, 58 + 453, and the text is
    // aligned to it.
    fProgressLabel->setGeometry(362, 160, 149, 15);
    fProgressLabel->hide();
    fProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    fProgressBar->setGeometry(58, 176, 453, 17);
    fProgressBar->setRange(0, kProgressRange);
    fProgressBar->setValue(0);
    fProgressBar->setTextVisible(false);
    fProgressBar->hide();
    fTaskbarProgress->SetMax(kProgressRange);
}

// Hidden here too, as the progress can outlive the page while others hold it.
TWizardDownloadProductFrame::~TWizardDownloadProductFrame()
{
    fTaskbarProgress->Hide();
}

void TWizardDownloadProductFrame::Presented()
{
    fSpinner->show();
    fTaskbarProgress->Show(psIndeterminate);
    // A call canceled by Canceled never calls back; the guard is for a page that went without it.
    const QPointer<TWizardDownloadProductFrame> self(this);
    fCurrentTask = fSession->PrepareProductDownload(
        fProduct->LicenseNumber(), fAuthorization,
        [self](const Ref<YQuonFileLinkList>& aLinks, const Ref<YVellData>& anInstallTxiContent,
            const QString& aStartFileName) {
            if (self)
                self->Prepared(aLinks, anInstallTxiContent, aStartFileName);
        },
        [self](const Ref<YQuonFriendlyError>& anError) {
            if (self)
                self->Failed(anError);
        });
}

void TWizardDownloadProductFrame::Canceled()
{
    // There is no task before Presented has run.
    if (fCurrentTask)
        fCurrentTask->Cancel();
    fTaskbarProgress->Hide();
}

void TWizardDownloadProductFrame::Prepared(
    const Ref<YQuonFileLinkList>& aLinks, const Ref<YVellData>& anInstallTxiContent, const QString& aStartFileName)
{
    fSpinner->hide();
    // Both wait here for Downloaded. The data may be nil, but the name must not be empty by then.
    fInstallTxiContent = anInstallTxiContent;
    fInstallStartFileName = aStartFileName;
    const QPointer<TWizardDownloadProductFrame> self(this);
    fCurrentTask = fSession->DownloadFiles(
        aLinks, {fProduct, fAuthorization}, false,
        [self](const QString& aFileName, qint64 aSize, qint64 aPosition) {
            if (self)
                self->Progress(aFileName, aSize, aPosition);
        },
        [self](int aTry, TQuonRetryReason aReason) {
            if (self)
                self->Retrying(aTry, aReason);
        },
        [self](const Ref<YQuonFileList>& aFiles) {
            if (self)
                self->Downloaded(aFiles);
        },
        [self](const Ref<YQuonFriendlyError>& anError) {
            if (self)
                self->Failed(anError);
        });
    fFileNameLabel->show();
    fProgressLabel->show();
    fProgressBar->show();
    fTaskbarProgress->Show(psDeterminate);
}

void TWizardDownloadProductFrame::Progress(const QString&, qint64 aSize, qint64 aPosition)
{
    // Measured before the pace is asked, so that reports which are not drawn still count for the
    // speed.
    fRate.Report(aSize, aPosition);
    // With an unknown total, 0, no report counts as the last one.
    const bool last = aSize > 0 && aPosition >= aSize;
    // The first report after a retry has to be drawn whatever the pace says, as it puts the
    // download caption back in place of the retry text.
    if (!fPacer.Due(last || fRetrying))
        return;
    fRetrying = false;
    QString caption = kWizardDownloadingFilesCaption.toString();
    if (!fRate.Text().isEmpty())
        caption += u' ' + fRate.Text();
    SetFileNameLabelText(caption);
    fProgressLabel->setText(DownloadAmountsText(aSize, aPosition));
    // Without a total there is no share to compute: the amounts are written, the bars stay where
    // they are.
    if (aSize <= 0)
        return;
    // Multiplied first, in 64 bits: 30 of 120 million bytes give 30 * 1000 / 120 = 250. Dividing
    // first would give 0 until the very end.
    const int value = int(aPosition * kProgressRange / aSize);
    // Over value + 1 the bar is drawn at the new place at once, without the style's animation.
    fProgressBar->setValue(value + 1);
    // At the full 1000 the call before this one is out of range and QProgressBar ignores it, so
    // this one alone moves the bar.
    fProgressBar->setValue(value);
    fTaskbarProgress->SetPosition(value);
}

void TWizardDownloadProductFrame::Retrying(int aTry, TQuonRetryReason aReason)
{
    fRetrying = true;
    fRate.Paused();
    SetFileNameLabelText(DownloadRetryingText(aTry, aReason));
}

void TWizardDownloadProductFrame::SetFileNameLabelText(const QString& aText)
{
    if (fFileNameLabel->text() == aText)
        return;
    fFileNameLabel->setText(aText);
    // No layout sizes this label, so a longer text, such as the caption with the speed, would be
    // cut off without this.
    fFileNameLabel->adjustSize();
}

void TWizardDownloadProductFrame::Downloaded(const Ref<YQuonFileList>& aFiles)
{
    // This data came with the preparation, not with the transfer; it joins the list here so that
    // it travels on like a downloaded file.
    if (fInstallTxiContent)
        aFiles->Add(TQuonFile::Create(kInstallTxiFileName.toString(), fInstallTxiContent));
    VELL_ASSERT(!fInstallStartFileName.isEmpty());
    if (fOnDone)
        fOnDone(aFiles, fInstallStartFileName);
}

void TWizardDownloadProductFrame::Failed(const Ref<YQuonFriendlyError>& anError)
{
    // Copied first: the coordinator removes this page from within the call.
    if (const TProductDownloadFailed onFailed = fOnFailed)
        onFailed(anError);
}
