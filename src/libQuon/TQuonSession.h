#pragma once

#include "TQuonCacheEntry.h"
#include "TQuonEnding.h"
#include "TQuonFileDownload.h"
#include "TVellObject.h"
#include "YProxyConfig.h"
#include "YQuonClient.h"
#include "YQuonJson.h"
#include "YQuonSession.h"
#include "YWapiCall.h"
#include "YWapiConfig.h"

// The client of the download service ("server Brumo"). A session is made by Start and never changes
// afterwards, so calls may overlap; each has its own task, request, thread and results.
class TQuonSession : public TVellObject, public virtual YQuonSession
{
    VELL_CLASS(TQuonSession)

public:
    // Makes TLS ready and opens a session at the instance; the done callback gets the session.
    // Task "StartSession". aClient and aProxy must not be nil (assertions); the session keeps a copy
    // of aProxy. Every call of the session trusts anExtraCaFile (PEM certificates) besides the
    // system's store; empty or a missing file adds none.
    static Ref<YQuonTask> Start(TQuonBrumo aBrumo, const Ref<YQuonClient>& aClient, const Ref<YProxyConfig>& aProxy,
        const QString& anExtraCaFile, const TQuonSessionStartDone& anOnDone, const TQuonFailed& anOnFailed);
    // The same at another address than the instance's own, such as a local service.
    static Ref<YQuonTask> Start(const QString& aStartSessionUrl, TQuonBrumo aBrumo, const Ref<YQuonClient>& aClient,
        const Ref<YProxyConfig>& aProxy, const QString& anExtraCaFile, const TQuonSessionStartDone& anOnDone,
        const TQuonFailed& anOnFailed);

    // anApiBaseUrl must not be empty, aClient and aConfig not nil (assertions); without a call factory,
    // the web call layer's HTTP call is used. aPausesMs: the pauses of the downloads' files before the
    // tries that follow one without progress; only tests wait otherwise.
    static Ref<YQuonSession> Create(TQuonBrumo aBrumo, const QString& anApiBaseUrl, const Ref<YQuonClient>& aClient,
        const Ref<YWapiConfig>& aConfig, const Ref<YWapiCallFactory>& aCallFactory = nullptr,
        const TQuonFileDownload::TPauses& aPausesMs = TQuonFileDownload::kPausesMs);

    Ref<YQuonTask> GetProducts(const Ref<YQuonAuthorization>& anAuthorization, const TQuonGetProductsDone& anOnDone,
        const TQuonFailed& anOnFailed) override;
    Ref<YQuonTask> PrepareProductDownload(const QString& aLicenseNumber, const Ref<YQuonAuthorization>& anAuthorization,
        const TQuonPrepareProductDownloadDone& anOnDone, const TQuonFailed& anOnFailed) override;
    Ref<YQuonTask> DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, bool aThrottleDownload,
        const TQuonDownloadFilesProgress& anOnProgress, const TQuonDownloadFilesDone& anOnDone,
        const TQuonFailed& anOnFailed) override;
    Ref<YQuonTask> DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, const TQuonDownloadOrigin& anOrigin,
        bool aThrottleDownload, const TQuonDownloadFilesProgress& anOnProgress,
        const TQuonDownloadFilesRetrying& anOnRetrying, const TQuonDownloadFilesDone& anOnDone,
        const TQuonFailed& anOnFailed) override;

protected:
    TQuonSession(TQuonBrumo aBrumo, const QString& anApiBaseUrl, const Ref<YQuonClient>& aClient,
        const Ref<YWapiConfig>& aConfig, const Ref<YWapiCallFactory>& aCallFactory,
        const TQuonFileDownload::TPauses& aPausesMs);

    QString InfoDetails() const override;

private:
    // The body of GetProducts and PrepareProductDownload: the client and the authorization.
    Ref<YQuonJson> AuthorizedBody(const Ref<YQuonAuthorization>& anAuthorization) const;
    // A POST of aBody to the session's API; the call's id is aTaskId.
    Ref<YWapiRequest> ApiRequest(const QString& aPath, const Ref<YQuonJson>& aBody, const QString& aTaskId) const;
    struct TDownloadCallbacks {
        TQuonDownloadFilesProgress OnProgress;
        TQuonDownloadFilesRetrying OnRetrying;
        TQuonDownloadFilesDone OnDone;
        TQuonFailed OnFailed;
    };
    // The background part of DownloadFiles.
    void Download(const Ref<YQuonFileLinkList>& aLinks, const TQuonDownloadOrigin& anOrigin, bool aThrottleDownload,
        const Ref<YQuonInternalTask>& aTask, const TDownloadCallbacks& aCallbacks);
    TQuonEnding Downloaded(const Ref<YQuonFileLinkList>& aLinks, const TQuonDownloadOrigin& anOrigin,
        bool aThrottleDownload, const Ref<YQuonInternalTask>& aTask, const TDownloadCallbacks& aCallbacks) const;
    // The files of aLinks in anEntry.
    TQuonEnding DownloadInto(const Ref<TQuonCacheEntry>& anEntry, const Ref<YQuonFileLinkList>& aLinks,
        const TQuonDownloadOrigin& anOrigin, bool aThrottleDownload, const Ref<YQuonInternalTask>& aTask,
        const TDownloadCallbacks& aCallbacks) const;
    // Fresh links of anOrigin's product, asked for on the calling thread; nil with the failure in
    // rError, or without one when aTask was canceled meanwhile.
    Ref<YQuonFileLinkList> RenewedLinks(const TQuonDownloadOrigin& anOrigin, const Ref<YQuonInternalTask>& aTask,
        Ref<YQuonFriendlyError>& rError) const;

    const TQuonBrumo fBrumo;
    const QString fApiBaseUrl;
    const Ref<YQuonClient> fClient;
    const Ref<YWapiConfig> fConfig;
    const Ref<YWapiCallFactory> fCallFactory;
    const TQuonFileDownload::TPauses fPausesMs;
};
