#pragma once

#include "Cli.h"
#include "TCliCredentials.h"
#include "TCliOptions.h"
#include "TCliProgress.h"
#include "TVellObject.h"
#include "YProxyConfig.h"
#include "YQuonClient.h"
#include "YQuonFileLinkList.h"
#include "YQuonFileList.h"
#include "YQuonSession.h"
#include "YQuonTask.h"

#include <exception>

// One run of the command-line client on the main thread's loop: the login (session and products),
// the configuration saved as the wizard saves it, then the list printed, or the product downloaded
// and saved with its description page. Every failure is printed and ends the run with its exit code.
//
// The run ends only when the background work of every operation of the service client is over, so
// that nothing is left half done and no thread outlives the application object.
class TCliRun : public TVellObject
{
    VELL_CLASS(TCliRun)

public:
    // aRouting: how this run reaches the service; aStartSessionUrl: where it opens the session at aBrumo.
    static Ref<TCliRun> Create(const TCliOptions& anOptions, const TCliCredentials& aCredentials,
        const Ref<YProxyRouting>& aRouting, TQuonBrumo aBrumo, const QString& aStartSessionUrl);

    // Starts the login; the main thread's loop is then quit with the run's exit code.
    void Start();
    // Ctrl+C: cancels the running operation and ends the run as interrupted once it has cleaned up;
    // after the files' saving has committed, the run ends as saved.
    void Interrupt();
    // An exception escaped a step of the run: it is printed and the run ends with ecUnexpectedError.
    void Abort(const std::exception& anException);

protected:
    TCliRun(const TCliOptions& anOptions, const TCliCredentials& aCredentials, const Ref<YProxyRouting>& aRouting,
        TQuonBrumo aBrumo, const QString& aStartSessionUrl);

private:
    // aTask becomes the current operation; the run waits for its end.
    void Track(const Ref<YQuonTask>& aTask);
    // aMethod of this run as a callback of an operation; none comes through once the run has finished
    // (an operation that committed before its cancel still calls back).
    template <class... TArgs> auto Callback(void (TCliRun::*aMethod)(TArgs...))
    {
        return [self = Ref<TCliRun>(this), aMethod](TArgs... anArguments) {
            if (!self->fFinished)
                (self.Get()->*aMethod)(anArguments...);
        };
    }

    void Login();
    // Refuses the occupied target folder before anything is downloaded; logs in should it be free by now.
    void CheckTargetFolder();
    void SessionStarted(const Ref<YQuonSession>& aSession);
    void ProductsFetched(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts);
    void DownloadPrepared(
        const Ref<YQuonFileLinkList>& aLinks, const Ref<YVellData>& anInstallTxiContent, const QString& aStartFileName);
    void DownloadProgress(const QString& aFileName, qint64 aSize, qint64 aPosition);
    void DownloadRetrying(int aTry, TQuonRetryReason aReason);
    void FilesDownloaded(const Ref<YQuonFileList>& aFiles);
    void FilesSaved();
    void Failed(const Ref<YQuonFriendlyError>& anError);

    void SaveConfig();
    void List(const Ref<YQuonProductList>& aProducts);
    void Download(const Ref<YQuonProductList>& aProducts);
    void Finish(TCliExitCode anExitCode);
    void OperationEnded();
    void QuitWhenEnded();

    const TCliOptions fOptions;
    const TCliCredentials fCredentials;
    const Ref<YProxyConfig> fProxyConfig;
    const TQuonBrumo fBrumo;
    const QString fStartSessionUrl;
    const Ref<YQuonClient> fClient;
    TCliProgress fProgress;

    Ref<YQuonSession> fSession;
    Ref<YQuonCompany> fCompany;
    Ref<YQuonProduct> fProduct;
    Ref<YVellData> fInstallTxiContent;
    QString fInstallStartFileName;
    Ref<YQuonTask> fCurrentTask;
    // The saving of the downloaded files, once it has begun.
    Ref<YQuonTask> fFilesSaving;

    int fRunningOperations = 0;
    bool fFinished = false;
    TCliExitCode fExitCode = ecDone;
};
