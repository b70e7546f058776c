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
#include <memory>

// One run of the command-line client on the main thread's loop: the login (session and products),
// the configuration saved as the wizard saves it, then the list printed, or the product downloaded
// and saved with its description page. Every failure is printed and ends the run with its exit code.
//
// The run ends only when no operation of the service client is running any more, so that nothing is
// left half done: an operation holds its callbacks until it has ended, and the callbacks of each
// operation share one token whose release tells the run.
class TCliRun : public TVellObject
{
    VELL_CLASS(TCliRun)

public:
    // aRouting: how this run reaches the service; aStartSessionUrl: where it opens the session at aBrumo.
    static Ref<TCliRun> Create(const TCliOptions& anOptions, const TCliCredentials& aCredentials,
        const Ref<YProxyRouting>& aRouting, TQuonBrumo aBrumo, const QString& aStartSessionUrl);

    // Starts the login; the main thread's loop is then quit with the run's exit code.
    void Start();
    // Ctrl+C: cancels the running operation and ends the run as interrupted once it has cleaned up.
    void Interrupt();
    // An exception escaped a step of the run: it is printed and the run ends with ecUnexpectedError.
    void Abort(const std::exception& anException);

protected:
    TCliRun(const TCliOptions& anOptions, const TCliCredentials& aCredentials, const Ref<YProxyRouting>& aRouting,
        TQuonBrumo aBrumo, const QString& aStartSessionUrl);

private:
    using TOperation = std::shared_ptr<void>;

    // A token for the callbacks of a new operation.
    TOperation NewOperation();
    // aMethod of this run as a callback of anOperation.
    template <class... TArgs> auto Callback(const TOperation& anOperation, void (TCliRun::*aMethod)(TArgs...))
    {
        return [self = Ref<TCliRun>(this), anOperation, aMethod](
                   TArgs... anArguments) { (self.Get()->*aMethod)(anArguments...); };
    }

    void Login();
    // Refuses the occupied target folder before anything is downloaded; logs in should it be free by now.
    void CheckTargetFolder();
    void SessionStarted(const Ref<YQuonSession>& aSession);
    void ProductsFetched(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts);
    void DownloadPrepared(
        const Ref<YQuonFileLinkList>& aLinks, const Ref<YVellData>& anInstallTxiContent, const QString& aStartFileName);
    void DownloadProgress(const QString& aFileName, qint64 aSize, qint64 aPosition);
    void DownloadRetrying(int aTry);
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

    int fRunningOperations = 0;
    bool fFinished = false;
    TCliExitCode fExitCode = ecDone;
};
