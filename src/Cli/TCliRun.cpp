/*
 * Runs the command-line client as a chain of asynchronous operations in which a success callback
 * starts the next step: session, products, then the printed list, or the prepared download, the
 * files and their saving. Each operation passes through Track, which makes it the one to cancel
 * and counts it until its background work ends. Failures, interrupts and escaped exceptions all
 * meet in Finish, where the first exit code wins. The loop is quit only when that code is set and
 * the count is back at zero.
 */
#include "TCliRun.h"

#include "CliConsole.h"
#include "CliTerminal.h"
#include "CliTexts.h"
#include "Dorrik.h"
#include "EnvironmentStart.h"
#include "QuonFolders.h"
#include "TDorrik.h"
#include "TProxyConfig.h"
#include "TQuonClient.h"
#include "TQuonFile.h"
#include "TQuonFileList.h"
#include "TQuonSession.h"

#include <QCoreApplication>
#include <QFileInfo>

Ref<TCliRun> TCliRun::Create(const TCliOptions& anOptions, const TCliCredentials& aCredentials,
    const Ref<YProxyRouting>& aRouting, TQuonBrumo aBrumo, const QString& aStartSessionUrl)
{
    return Adopt(new TCliRun(anOptions, aCredentials, aRouting, aBrumo, aStartSessionUrl));
}

// The proxy configuration joins the run's routing with the credentials' proxy authorization; Login
// opens the session with it and SaveConfig passes the same object on.
TCliRun::TCliRun(const TCliOptions& anOptions, const TCliCredentials& aCredentials, const Ref<YProxyRouting>& aRouting,
    TQuonBrumo aBrumo, const QString& aStartSessionUrl)
    : fOptions(anOptions)
    , fCredentials(aCredentials)
    , fProxyConfig(TProxyConfig::Create(aRouting, aCredentials.ProxyAuthorization))
    , fBrumo(aBrumo)
    , fStartSessionUrl(aStartSessionUrl)
    , fClient(TQuonClient::Create(TheDorrik()->Version(), TheDorrik()->Language()))
    , fProgress(IsStderrTerminal(), &WriteToStderr)
{ }

void TCliRun::Start()
{
    if (fOptions.Command == ccDownload && !IsFolderUsable(fOptions.TargetFolder))
        CheckTargetFolder();
    else
        Login();
}

// Cancel's answer matters only for the files' saving: when it refuses, FilesSaved is still to come
// and must find fFinished unset, or Callback would drop it. With another task the run finishes as
// interrupted whatever Cancel returns.
void TCliRun::Interrupt()
{
    if (fFinished)
        return;
    // The files' saving that has committed is done: the run ends as saved.
    if (fCurrentTask && !fCurrentTask->Cancel() && fCurrentTask.Get() == fFilesSaving.Get())
        return;
    fProgress.Finish();
    WriteToStderr(kCliInterrupted.toString() + u'\n');
    Finish(ecInterrupted);
}

void TCliRun::Abort(const std::exception& anException)
{
    // The cancel comes before Finish, which lets go of the task.
    if (fCurrentTask)
        fCurrentTask->Cancel();
    fProgress.Finish();
    WriteToStderr(UnexpectedErrorText(anException));
    Finish(ecUnexpectedError);
}

void TCliRun::Track(const Ref<YQuonTask>& aTask)
{
    fCurrentTask = aTask;
    // A count, not a flag, because a callback may start the next operation before its own has
    // ended: the count then goes from 1 to 2 and back to 1.
    ++fRunningOperations;
    const Ref<TCliRun> self(this);
    aTask->WhenEnded([self] { self->OperationEnded(); });
}

void TCliRun::Login()
{
    Track(TQuonSession::Start(fStartSessionUrl, fBrumo, fClient, fProxyConfig, ExtraCaFileOfThisRun(),
        Callback(&TCliRun::SessionStarted), Callback(&TCliRun::Failed)));
}

void TCliRun::CheckTargetFolder()
{
    // Saving nothing fails exactly as saving the files would, with the saving's own error.
    Track(SaveFilesToFolder(
        TQuonFileList::Create(), fOptions.TargetFolder, Callback(&TCliRun::Login), Callback(&TCliRun::Failed)));
}

void TCliRun::SessionStarted(const Ref<YQuonSession>& aSession)
{
    fSession = aSession;
    Track(fSession->GetProducts(
        fCredentials.QuonAuthorization, Callback(&TCliRun::ProductsFetched), Callback(&TCliRun::Failed)));
}

void TCliRun::ProductsFetched(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts)
{
    // The products are here, so there is nothing to cancel until Download tracks its next
    // operation.
    fCurrentTask = nullptr;
    fCompany = aCompany;
    // Saved before the command's own work, so a wrong license number does not cost the user the
    // settings of a login that succeeded.
    SaveConfig();
    if (fOptions.Command == ccList)
        List(aProducts);
    else
        Download(aProducts);
}

void TCliRun::DownloadPrepared(
    const Ref<YQuonFileLinkList>& aLinks, const Ref<YVellData>& anInstallTxiContent, const QString& aStartFileName)
{
    // May be null; FilesDownloaded then adds no such file.
    fInstallTxiContent = anInstallTxiContent;
    fInstallStartFileName = aStartFileName;
    WriteToStderr(kCliDownloading.toString() + u'\n');
    Track(fSession->DownloadFiles(aLinks, {fProduct, fCredentials.QuonAuthorization}, false,
        Callback(&TCliRun::DownloadProgress), Callback(&TCliRun::DownloadRetrying), Callback(&TCliRun::FilesDownloaded),
        Callback(&TCliRun::Failed)));
}

void TCliRun::DownloadProgress(const QString& aFileName, qint64 aSize, qint64 aPosition)
{
    fProgress.Report(aFileName, aSize, aPosition);
}

void TCliRun::DownloadRetrying(int aTry, TQuonRetryReason aReason)
{
    fProgress.Retrying(aTry, aReason);
}

void TCliRun::FilesDownloaded(const Ref<YQuonFileList>& aFiles)
{
    fProgress.Finish();
    if (fInstallTxiContent)
        aFiles->Add(TQuonFile::Create(kInstallTxiFileName.toString(), fInstallTxiContent));
    // The name under which the list saves the start file replaces the one the service gave, before
    // the description page and FilesSaved's message use it.
    fInstallStartFileName = aFiles->SavedName(fInstallStartFileName);
    aFiles->Add(TQuonFile::Create(
        kRes64679.toString(), fProduct->InstallationDescriptionHtml(fCompany->Name(), fInstallStartFileName)));
    WriteToStderr(kCliSaving.toString() + u'\n');
    // Interrupt compares the current task with this one to tell the saving from the other
    // operations.
    fFilesSaving
        = SaveFilesToFolder(aFiles, fOptions.TargetFolder, Callback(&TCliRun::FilesSaved), Callback(&TCliRun::Failed));
    Track(fFilesSaving);
}

void TCliRun::FilesSaved()
{
    // Results go to standard output, while progress and errors go to standard error, so redirected
    // output holds the result alone.
    WriteToStdout(FormatWithObjects(kCliSaved.toString(), {fOptions.TargetFolder}) + u'\n'
        + FormatWithObjects(kCliInstallStart.toString(), {fInstallStartFileName}) + u'\n');
    Finish(ecDone);
}

void TCliRun::Failed(const Ref<YQuonFriendlyError>& anError)
{
    fProgress.Finish();
    WriteToStderr(FriendlyErrorText(anError));
    Finish(ExitCodeOf(anError->Identifier()));
}

void TCliRun::SaveConfig()
{
    // The run goes on without the saved settings.
    SaveConfigAfterLogin(fCredentials.QuonAuthorization, fCredentials.SaveQuonAuthorization, fProxyConfig,
        fCredentials.SaveProxyAuthorization, [](const QString& aFilePath, const QString& aReason) {
            WriteToStderr(TitledMessageText(kConfigNotSavedMessage.toString(), {aFilePath, aReason}));
        });
}

void TCliRun::List(const Ref<YQuonProductList>& aProducts)
{
    SortProductsForSelection(aProducts);
    if (fOptions.Json)
        WriteToStdout(ProductListJson(fCompany, aProducts));
    else
        WriteToStdout(ProductListText(fCompany, aProducts));
    Finish(ecDone);
}

void TCliRun::Download(const Ref<YQuonProductList>& aProducts)
{
    // The first product with exactly this license number is taken; the loop ends once fProduct is
    // set.
    for (int i = 0; i < aProducts->Count() && !fProduct; ++i)
        if (aProducts->Items(i)->LicenseNumber() == fOptions.LicenseNumber)
            fProduct = aProducts->Items(i);
    if (!fProduct) {
        WriteToStderr(
            TitledMessageText(kCliUnknownLicenseNumber.toString(), {fCompany->Name(), fOptions.LicenseNumber}));
        Finish(ecNoSuchProduct);
        return;
    }
    // An ended subscription stops the run before a download is prepared, with the same exit code
    // as an unknown license number.
    if (!fProduct->SubscriptionValid()) {
        WriteToStderr(TitledMessageText(kSubscriptionEndedMessage.toString(),
            {fProduct->Name(), fProduct->LicenseNumber(), DateToText(fProduct->SubscriptionEndDate())}));
        Finish(ecNoSuchProduct);
        return;
    }
    Track(fSession->PrepareProductDownload(fProduct->LicenseNumber(), fCredentials.QuonAuthorization,
        Callback(&TCliRun::DownloadPrepared), Callback(&TCliRun::Failed)));
}

// Often called from a callback whose operation is still counted. Interrupted with one operation
// running, the count is 1 and nothing quits here; OperationEnded then brings it to 0 and quits the
// loop.
void TCliRun::Finish(TCliExitCode anExitCode)
{
    if (fFinished)
        return;
    fFinished = true;
    fExitCode = anExitCode;
    fCurrentTask = nullptr;
    QuitWhenEnded();
}

void TCliRun::OperationEnded()
{
    --fRunningOperations;
    QuitWhenEnded();
}

void TCliRun::QuitWhenEnded()
{
    // An exit has an effect only on a running loop, which is why the run has to be started from
    // within it.
    if (fFinished && fRunningOperations == 0)
        QCoreApplication::exit(fExitCode);
}
