/*
 * Talks to the server with JSON requests and downloads files. The calls that return a task log and
 * check their arguments on the calling thread and leave the exchange to the background, from where
 * results and errors are scheduled to the foreground. Start makes the session from the base URL in
 * the reply; the later requests share its configuration. A download runs in layers: Download tells
 * the ending, Downloaded holds the cache entry and turns exceptions into failures, and
 * DownloadInto goes through the files and renews refused links.
 */
#include "TQuonSession.h"

#include "Coop.h"
#include "Environment.h"
#include "ExceptionDescription.h"
#include "QuonFolders.h"
#include "QuonReplies.h"
#include "QuonTexts.h"
#include "TDorrik.h"
#include "TOpenSSL.h"
#include "TQuonDownloadCache.h"
#include "TQuonEvaluator.h"
#include "TQuonFile.h"
#include "TQuonFileDownload.h"
#include "TQuonFileLinkList.h"
#include "TQuonFileList.h"
#include "TQuonFriendlyError.h"
#include "TQuonJson.h"
#include "TQuonProgressFilter.h"
#include "TQuonProgressMailbox.h"
#include "TQuonTask.h"
#include "TVellLog.h"
#include "TVellStringList.h"
#include "TWapiConfig.h"
#include "TWapiRequest.h"
#include "VellText.h"
#include "YQuonCallCanceled.h"
#include "YWapiBodyFile.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kStartSession = QStringLiteral("StartSession");
const QString kGetProducts = QStringLiteral("GetProducts");
const QString kPrepareProductDownload = QStringLiteral("PrepareProductDownload");
const QString kDownloadFiles = QStringLiteral("DownloadFiles");
// The sender of the log lines of Start, which has no session yet.
const QString kSessionClassName = QStringLiteral("TQuonSession");

// The exchange of a call with a JSON reply and its evaluation: a reply goes to aReadReply; the
// friendly error of every failure is returned, nil when the reply was read or anOnProgress canceled
// the call.
Ref<YQuonFriendlyError> CallForReply(const Ref<YWapiRequest>& aRequest, const Ref<YWapiCallFactory>& aCallFactory,
    TQuonBrumo aBrumo, const QString& aCallId, const TQuonReplyReader& aReadReply,
    const TWapiCallProgress& anOnProgress = nullptr)
{
    const Ref<YVellObject> result = aRequest->NewCall(aCallFactory)
                                        ->Execute(anOnProgress)
                                        ->Evaluate(TQuonEvaluator::Create(rkJsonReply, aBrumo));
    // A reply that was read gives nil as well, so a caller that must tell the two apart looks at
    // whether aReadReply ran; RenewedLinks does so by the links it sets.
    if (result.As<YQuonCallCanceled>())
        return nullptr;
    return TakeEvaluatedReply(result, aCallId, aReadReply);
}

// The background part of the calls with a JSON reply: every failure goes to the failure hand-off.
void RunJsonCall(const Ref<YWapiRequest>& aRequest, const Ref<YWapiCallFactory>& aCallFactory, TQuonBrumo aBrumo,
    const Ref<YQuonInternalTask>& aTask, const TQuonReplyReader& aReadReply, const TQuonFailed& anOnFailed)
{
    // Nil needs no word from here: the reader has scheduled the done callback itself, or the call
    // was canceled.
    if (const Ref<YQuonFriendlyError> error = CallForReply(aRequest, aCallFactory, aBrumo, aTask->Id(), aReadReply))
        ScheduleForeground(anOnFailed, error, aTask);
}

// The link of aLinks for the file aFileName (as file names compare on Windows), or nil.
Ref<YQuonFileLink> LinkOfFile(const Ref<YQuonFileLinkList>& aLinks, const QString& aFileName)
{
    // Searched by name, since a renewed list need not have the order of the first one. The first
    // match wins.
    for (int index = 0; index < aLinks->Count(); ++index)
        if (TextsEqual(aLinks->Items(index)->FileName(), aFileName, cmCaseInsensitive))
            return aLinks->Items(index);
    return nullptr;
}

// A renewed link list that lacks a file of the download is a bad reply.
Ref<YQuonFriendlyError> MissingLinkError(const QString& aFileName)
{
    return TQuonFriendlyError::Create(eiCommunicationError, kRes64720.toString(),
        TVellStringList::CreateWithItems({FormatWithObjects(
            QStringLiteral("EQuonInvalidBrumoResponse: Server Brumo returned no link of file \"%s\""), {aFileName})}));
}

// What names the download's cache entry besides its files.
QString ProductKey(const TQuonDownloadOrigin& anOrigin)
{
    // The line feed keeps the two parts distinct: license "1" with version "23.4" and license "12"
    // with version "3.4" would otherwise both give "123.4".
    return anOrigin.Product
        ? anOrigin.Product->LicenseNumber() + u'\n' + ProductVersionText(anOrigin.Product->Version())
        : QString();
}

// The opening entry of a call: a separator, then the line.
void LogOpening(const TVellLogSender& aSender, const QString& aFormat, YVellLog::Arguments anArguments)
{
    QuonLog()->Separate(llInfo);
    QuonLog()->Notice(aSender, aFormat, anArguments);
}

} // namespace

Ref<YQuonTask> TQuonSession::Start(TQuonBrumo aBrumo, const Ref<YQuonClient>& aClient, const Ref<YProxyConfig>& aProxy,
    const QString& anExtraCaFile, const TQuonSessionStartDone& anOnDone, const TQuonFailed& anOnFailed)
{
    // Only the address is derived here; the overload below does the work and takes the address
    // from its caller.
    return Start(StartSessionUrl(aBrumo), aBrumo, aClient, aProxy, anExtraCaFile, anOnDone, anOnFailed);
}

Ref<YQuonTask> TQuonSession::Start(const QString& aStartSessionUrl, TQuonBrumo aBrumo, const Ref<YQuonClient>& aClient,
    const Ref<YProxyConfig>& aProxy, const QString& anExtraCaFile, const TQuonSessionStartDone& anOnDone,
    const TQuonFailed& anOnFailed)
{
    // The reply's trace shows the new session's token before the session is made, in a preview
    // perhaps cut short.
    TVellLog::ShortenSecretsFound(QRegularExpression(QStringLiteral(R"re("ApiBaseUrl"\s*:\s*"[^"]*/([^/"\s\]]+))re")));
    const Ref<YQuonInternalTask> task = TQuonTask::Create(kStartSession);
    QuonLog()->Separate(llInfo);
    // Written ahead of the assertions, so the formatting has to cope with a nil client or proxy.
    QuonLog()->Write(llNotice, kSessionClassName, QStringLiteral("%s: Brumo=%s, Client=%o, Proxy=%o"),
        {task->Id(), BrumoName(aBrumo), aClient, aProxy});
    VELL_ASSERT(aClient);
    VELL_ASSERT(aProxy);

    // The configuration of every request of the session: later changes of aProxy do not reach it.
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    config->SetProxy(CopyOf<YProxyConfig>(aProxy));
    config->SetExtraCaFile(anExtraCaFile);
    // The session made from the reply gets this same configuration, so both headers also belong to
    // its later requests and to the configuration handed to the file downloads.
    config->Headers()->SetItems(QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8"));
    // The q values rank the kinds of reply: JSON, plain bytes and plain text have the default
    // weight of 1, HTML has 0.5 and anything else 0.2.
    config->Headers()->SetItems(QStringLiteral("Accept"),
        QStringLiteral("application/json, application/octet-stream, text/plain, text/html;q=0.5, */*;q=0.2"));
    const Ref<YQuonJson> body = TQuonJson::Create();
    JsonAddValue(body->Root(), QStringLiteral("Client"), aClient->ToJson());
    JsonAddString(body->Root(), QStringLiteral("SourceBrumo"), BrumoName(aBrumo));
    // The body is serialized on the calling thread, so a later change of aClient does not reach
    // this request. The session keeps aClient itself, and AuthorizedBody reads it anew for each
    // request.
    const Ref<YWapiRequest> request
        = TWapiRequest::Create(wmPost, aStartSessionUrl, body->ToUtf8(), config, task->Id());

    // The other calls pass their session as the first argument; here there is none yet, hence nil,
    // as with ScheduleDone below.
    task->RunInBackground(nullptr, [request, aBrumo, aClient, config, task, anOnDone, anOnFailed] {
        // Has to come before the exchange in RunJsonCall. In the background the caller need not
        // wait for the installing and loading; of the calls here, only Start does this.
        TOpenSSL::InstallToFolder(TheDorrik()->OpenSslFolderPath())->LoadToMemory();
        const TQuonReplyReader readReply = [aBrumo, aClient, config, task, anOnDone](const TJsonValue& aRoot) {
            // The reply supplies just the base URL; the rest is what the request was made with.
            // The call factory and the pauses keep their defaults.
            const Ref<YQuonSession> session = Create(aBrumo, ReadSessionApiBaseUrl(aRoot), aClient, config);
            QuonLog()->Write(llNotice, kSessionClassName, QStringLiteral("%s: Session=%o"), {task->Id(), session});
            ScheduleDone(nullptr, task, anOnDone, session);
        };
        RunJsonCall(request, nullptr, aBrumo, task, readReply, anOnFailed);
    });
    return task;
}

Ref<YQuonSession> TQuonSession::Create(TQuonBrumo aBrumo, const QString& anApiBaseUrl, const Ref<YQuonClient>& aClient,
    const Ref<YWapiConfig>& aConfig, const Ref<YWapiCallFactory>& aCallFactory,
    const TQuonFileDownload::TPauses& aPausesMs)
{
    // The URL must not end in a slash: the API paths appended to it begin with one, and the token
    // is what follows the last one. A path "/api/abc" gives the token "abc".
    VELL_ASSERT(!anApiBaseUrl.isEmpty());
    VELL_ASSERT(aClient);
    VELL_ASSERT(aConfig);
    // The last step of the base URL is the session's token: whoever holds it can use the session.
    TVellLog::ShortenSecret(QUrl(anApiBaseUrl).path().section(u'/', -1));
    return Adopt(new TQuonSession(aBrumo, anApiBaseUrl, aClient, aConfig, aCallFactory, aPausesMs));
}

// Stores its arguments unchecked, as the assertions are in Create, and shares aConfig with whoever
// made it.
TQuonSession::TQuonSession(TQuonBrumo aBrumo, const QString& anApiBaseUrl, const Ref<YQuonClient>& aClient,
    const Ref<YWapiConfig>& aConfig, const Ref<YWapiCallFactory>& aCallFactory,
    const TQuonFileDownload::TPauses& aPausesMs)
    : fBrumo(aBrumo)
    , fApiBaseUrl(anApiBaseUrl)
    , fClient(aClient)
    , fConfig(aConfig)
    , fCallFactory(aCallFactory)
    , fPausesMs(aPausesMs)
{ }

Ref<YQuonTask> TQuonSession::GetProducts(
    const Ref<YQuonAuthorization>& anAuthorization, const TQuonGetProductsDone& anOnDone, const TQuonFailed& anOnFailed)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(kGetProducts);
    LogOpening(this, QStringLiteral("%s: Authorization=%o"), {task->Id(), anAuthorization});
    VELL_ASSERT(anAuthorization);
    // Built after the assertion, as AuthorizedBody uses anAuthorization at once. The background
    // part then needs only the finished request, so later changes of the authorization do not
    // matter to it.
    const Ref<YWapiRequest> request
        = ApiRequest(QStringLiteral("/GetProducts"), AuthorizedBody(anAuthorization), task->Id());

    // The lambdas capture this counted reference, not a bare pointer, so the session lives on
    // until they are gone even if the caller lets go of it.
    const Ref<TQuonSession> self(this);
    task->RunInBackground(self, [self, request, task, anOnDone, anOnFailed] {
        const TQuonReplyReader readReply = [self, task, anOnDone](const TJsonValue& aRoot) {
            const TQuonProductsReply reply = ReadProductsReply(aRoot);
            QuonLog()->Notice(
                self, QStringLiteral("%s: Company=%o, Products=%o"), {task->Id(), reply.Company, reply.Products});
            ScheduleDone(self, task, anOnDone, reply.Company, reply.Products);
        };
        RunJsonCall(request, self->fCallFactory, self->fBrumo, task, readReply, anOnFailed);
    });
    return task;
}

Ref<YQuonTask> TQuonSession::PrepareProductDownload(const QString& aLicenseNumber,
    const Ref<YQuonAuthorization>& anAuthorization, const TQuonPrepareProductDownloadDone& anOnDone,
    const TQuonFailed& anOnFailed)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(kPrepareProductDownload);
    LogOpening(this, QStringLiteral("%s: LicenseNumber=\"%s\", Authorization=%o"),
        {task->Id(), aLicenseNumber, anAuthorization});
    // Both are the caller's duty: a breach shows up here on the calling thread and does not go to
    // anOnFailed.
    VELL_ASSERT(!aLicenseNumber.isEmpty());
    VELL_ASSERT(anAuthorization);
    const Ref<YQuonJson> body = AuthorizedBody(anAuthorization);
    // RenewedLinks posts the same fields to the same path, so the two bodies must be kept alike.
    JsonAddString(body->Root(), QStringLiteral("LicenseNumber"), aLicenseNumber);
    const Ref<YWapiRequest> request = ApiRequest(QStringLiteral("/PrepareProductDownload"), body, task->Id());

    const Ref<TQuonSession> self(this);
    task->RunInBackground(self, [self, request, task, anOnDone, anOnFailed] {
        const TQuonReplyReader readReply = [self, task, anOnDone](const TJsonValue& aRoot) {
            const TQuonPreparedDownload prepared = ReadPreparedDownload(aRoot);
            QuonLog()->Notice(self,
                QStringLiteral("%s: DownloadFiles=%o, InstallationStartFileName=\"%s\", InstallTxiContent=%o"),
                {task->Id(), prepared.Links, prepared.StartFileName, prepared.InstallTxiContent});
            // The callback takes the install content before the start file name, the reverse of
            // the log entry above.
            ScheduleDone(self, task, anOnDone, prepared.Links, prepared.InstallTxiContent, prepared.StartFileName);
        };
        RunJsonCall(request, self->fCallFactory, self->fBrumo, task, readReply, anOnFailed);
    });
    return task;
}

Ref<YQuonTask> TQuonSession::DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, bool aThrottleDownload,
    const TQuonDownloadFilesProgress& anOnProgress, const TQuonDownloadFilesDone& anOnDone,
    const TQuonFailed& anOnFailed)
{
    // The empty origin has no product and no authorization, so the links of this download do not
    // count as renewable and its cache entry is named by the files alone. Without a retry
    // callback, nobody is told of retries.
    return DownloadFiles(aLinks, {}, aThrottleDownload, anOnProgress, nullptr, anOnDone, anOnFailed);
}

Ref<YQuonTask> TQuonSession::DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, const TQuonDownloadOrigin& anOrigin,
    bool aThrottleDownload, const TQuonDownloadFilesProgress& anOnProgress,
    const TQuonDownloadFilesRetrying& anOnRetrying, const TQuonDownloadFilesDone& anOnDone,
    const TQuonFailed& anOnFailed)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(kDownloadFiles);
    LogOpening(this, QStringLiteral("%s: FileLinks=%o"), {task->Id(), aLinks});
    VELL_ASSERT(aLinks);
    // A copy, because the background thread goes through the list by index while the caller is
    // free to change its own.
    const Ref<YQuonFileLinkList> links = CopyOf<YQuonFileLinkList>(aLinks);
    // The bytes of the files stay out of the traffic trace.
    WapiLog()->SetLevel(llInfo);

    const Ref<TQuonSession> self(this);
    TDownloadCallbacks callbacks{anOnProgress, anOnRetrying, anOnDone, anOnFailed};
    task->RunInBackground(self, [self, links, anOrigin, aThrottleDownload, task, callbacks] {
        self->Download(links, anOrigin, aThrottleDownload, task, callbacks);
    });
    return task;
}

// Every way a download ends tells exactly one ending: the done or the failed callback, or none for
// a cancel.
void TQuonSession::Download(const Ref<YQuonFileLinkList>& aLinks, const TQuonDownloadOrigin& anOrigin,
    bool aThrottleDownload, const Ref<YQuonInternalTask>& aTask, const TDownloadCallbacks& aCallbacks)
{
    const TQuonEnding ending = Downloaded(aLinks, anOrigin, aThrottleDownload, aTask, aCallbacks);
    // No handler is needed around this: Downloaded turns what is thrown below it into a failed
    // ending.
    switch (ending.Kind()) {
    case TQuonEnding::ekDone:
        QuonLog()->Notice(this, QStringLiteral("%s: Files=%o"), {aTask->Id(), ending.Files()});
        ScheduleDone(Ref<YVellObject>(this), aTask, aCallbacks.OnDone, ending.Files());
        break;
    // DownloadInto deals with refusals itself and returns only the other kinds. The case completes
    // the switch, and its error would be told like any other.
    case TQuonEnding::ekRefused:
    case TQuonEnding::ekFailed:
        ScheduleForeground(aCallbacks.OnFailed, ending.Error(), aTask);
        break;
    case TQuonEnding::ekCanceled:
        QuonLog()->Notice(this, QStringLiteral("%s: Canceled"), {aTask->Id()});
        break;
    }
}

// The files go into an entry of the download cache that each of them holds; what a failed or
// canceled download received stays there for the next download of the same files. The entry is let
// go of when this returns; the files of a done download hold it.
TQuonEnding TQuonSession::Downloaded(const Ref<YQuonFileLinkList>& aLinks, const TQuonDownloadOrigin& anOrigin,
    bool aThrottleDownload, const Ref<YQuonInternalTask>& aTask, const TDownloadCallbacks& aCallbacks) const
{
    try {
        // Inside the try, so that an error while clearing out old entries also ends the download
        // as failed.
        TQuonDownloadCache::RemoveStale();
        // The reference from HoldEntry is a temporary that lives to the end of this statement, and
        // so throughout DownloadInto.
        return DownloadInto(TQuonDownloadCache::HoldEntry(ProductKey(anOrigin), aLinks), aLinks, anOrigin,
            aThrottleDownload, aTask, aCallbacks);
    } catch (...) {
        // Whatever was thrown is told as an error of writing to the cache folder, with its own
        // description added to the log and to the error. Nothing may get past this handler, or
        // Download would tell no ending at all.
        const QString description = ExceptionDescription(std::current_exception());
        QuonLog()->Warning(this, QStringLiteral("%s: %s"), {aTask->Id(), description});
        return TQuonEnding::Failed(
            SpoolWriteError(TQuonDownloadCache::FolderPath(), TVellStringList::CreateWithItems({description})));
    }
}

// Goes through the links in order and is done only with one file for each of them. A refused link
// is renewed and its file run again; a failure or a cancel ends the whole download at once.
TQuonEnding TQuonSession::DownloadInto(const Ref<TQuonCacheEntry>& anEntry, const Ref<YQuonFileLinkList>& aLinks,
    const TQuonDownloadOrigin& anOrigin, bool aThrottleDownload, const Ref<YQuonInternalTask>& aTask,
    const TDownloadCallbacks& aCallbacks) const
{
    const Ref<YQuonFileList> files = TQuonFileList::Create();
    const Opt<qint64> total = aLinks->TotalSize();
    // Once links were renewed, every later file goes on with its fresh link.
    Ref<YQuonFileLinkList> freshLinks;
    qint64 doneBytes = 0;
    // The download never waits for the main thread to show its progress.
    const Ref<TQuonProgressMailbox> mailbox = TQuonProgressMailbox::Create(aTask, aCallbacks.OnProgress);
    for (int index = 0; index < aLinks->Count(); ++index) {
        const QString fileName = aLinks->Items(index)->FileName();
        // Made anew for each file, because the last position belongs to one file. Without a total,
        // a cached file of 50 bytes after another of 50 would otherwise look like a repeated
        // position and go unreported.
        TQuonProgressFilter filter(aThrottleDownload);
        TQuonFileDownload::TContext context;
        context.Config = fConfig;
        context.CallFactory = fCallFactory;
        context.Brumo = fBrumo;
        context.Task = aTask;
        // RenewedLinks uses both without checking them, so a download that lacks either must not
        // end as refused.
        context.Renewable = anOrigin.Product && anOrigin.Authorization;
        context.PausesMs = fPausesMs;
        // Captures locals by reference, so it must not be called once this turn of the loop is
        // over. The mailbox stores copies and may deliver later. The cancel flag is left alone
        // here.
        context.OnProgress = [&](qint64 aFileSize, qint64 aFilePosition, bool&) {
            // With a total of 300 and 100 bytes done, position 50 of the next file is told as 150
            // of 300. Without a total it is told as 50 of the file's own size.
            const qint64 size = total.HasValue() ? total.Value() : aFileSize;
            const qint64 position = doneBytes + aFilePosition;
            filter.Pass(aFilePosition, aFileSize, position, [&] { mailbox->Post(fileName, size, position); });
        };
        if (aCallbacks.OnRetrying)
            context.OnRetrying = [&](int aTry, TQuonRetryReason aReason) {
                // The inner lambda refers to locals of this thread, so it has to have run by the
                // time ExecuteForeground returns; it cannot be left waiting as progress is.
                ExecuteForeground([&] {
                    // Asked right before the call and on the same thread, so that nothing else on
                    // that thread comes between the answer and the callback.
                    if (aTask->CallbackEnabled(aCallbacks.OnRetrying))
                        aCallbacks.OnRetrying(aTry, aReason);
                });
            };
        TQuonFileDownload download(context, anEntry, index, aLinks->Items(index));
        if (download.IsComplete()) {
            bool cancel = false;
            // A file that is already whole in the cache is not requested. Its size as both size
            // and position makes this an end-of-file report, which the new filter lets through, so
            // the display still counts the file.
            context.OnProgress(download.Size(), download.Size(), cancel);
        } else
            for (;;) {
                // Looked at on each turn: the links may have been renewed for an earlier file, or
                // just now after this file's own refusal.
                if (freshLinks) {
                    const Ref<YQuonFileLink> link = LinkOfFile(freshLinks, fileName);
                    if (!link)
                        return TQuonEnding::Failed(MissingLinkError(fileName));
                    download.Renew(link);
                }
                const TQuonEnding ending = download.Run();
                if (ending.Kind() == TQuonEnding::ekDone)
                    break;
                // Failed and canceled endings go up unchanged, and the files finished before are
                // not handed over.
                if (ending.Kind() != TQuonEnding::ekRefused)
                    return ending;
                QuonLog()->Warning(
                    this, QStringLiteral("%s: Link of \"%s\" refused, renewing the links"), {aTask->Id(), fileName});
                Ref<YQuonFriendlyError> error;
                freshLinks = RenewedLinks(anOrigin, aTask, error);
                // Neither links nor an error means that the exchange was canceled, as CallForReply
                // returns nil for that too.
                if (!freshLinks)
                    return error ? TQuonEnding::Failed(error) : TQuonEnding::Canceled(aTask);
            }
        files->Add(TQuonFile::CreateSpooled(fileName, download.Path(), download.Size(), anEntry));
        // Without a total the sum stays 0, so that the position told always fits the size of the
        // single file told with it.
        if (total.HasValue())
            doneBytes += download.Size();
    }
    return TQuonEnding::Done(files);
}

// Runs within the download's own task and makes none of its own, so the call's name stands in for
// a task id. The product and the authorization must be given; of the reply, only the links are
// used.
Ref<YQuonFileLinkList> TQuonSession::RenewedLinks(const TQuonDownloadOrigin& anOrigin,
    const Ref<YQuonInternalTask>& aTask, Ref<YQuonFriendlyError>& rError) const
{
    const Ref<YQuonJson> body = AuthorizedBody(anOrigin.Authorization);
    JsonAddString(body->Root(), QStringLiteral("LicenseNumber"), anOrigin.Product->LicenseNumber());
    // Set by the reader while CallForReply runs; still nil after an error or a cancel, and rError
    // tells which it was.
    Ref<YQuonFileLinkList> links;
    // The progress callback is here only to pass a cancel of the download's task on to this
    // exchange.
    rError = CallForReply(
        ApiRequest(QStringLiteral("/PrepareProductDownload"), body, kPrepareProductDownload), fCallFactory, fBrumo,
        kPrepareProductDownload, [&](const TJsonValue& aRoot) { links = ReadPreparedDownload(aRoot).Links; },
        [&](TWapiDataFlow, qint64, qint64, bool& rCancel) { rCancel = aTask->Canceled(); });
    return links;
}

// Makes a new object for each call, so callers can add fields of their own, such as the license
// number, without touching each other's requests.
Ref<YQuonJson> TQuonSession::AuthorizedBody(const Ref<YQuonAuthorization>& anAuthorization) const
{
    const Ref<YQuonJson> body = TQuonJson::Create();
    JsonAddValue(body->Root(), QStringLiteral("Client"), fClient->ToJson());
    JsonAddValue(body->Root(), QStringLiteral("Authorization"), anAuthorization->ToJson());
    return body;
}

// aPath begins with a slash, as it is simply appended to the base URL. The body is serialized
// here, so fields have to be added before this call.
Ref<YWapiRequest> TQuonSession::ApiRequest(
    const QString& aPath, const Ref<YQuonJson>& aBody, const QString& aTaskId) const
{
    return TWapiRequest::Create(wmPost, fApiBaseUrl + aPath, aBody->ToUtf8(), fConfig, aTaskId);
}

QString TQuonSession::InfoDetails() const
{
    // The base URL ends in the session's token; Create registers that with the log for shortening
    // before the session exists. Of the configuration only the proxy is shown.
    return FormatWithObjects(
        QStringLiteral("ApiBaseUrl=%s, Client=%o, Config.Proxy=%o"), {fApiBaseUrl, fClient, fConfig->Proxy()});
}
