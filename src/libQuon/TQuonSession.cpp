#include "TQuonSession.h"

#include "Coop.h"
#include "EQuonInvalidBrumoResponse.h"
#include "Environment.h"
#include "ExceptionDescription.h"
#include "QuonFolders.h"
#include "QuonTexts.h"
#include "TDorrik.h"
#include "TOpenSSL.h"
#include "TQuonCompany.h"
#include "TQuonDownloadCache.h"
#include "TQuonEvaluator.h"
#include "TQuonFile.h"
#include "TQuonFileDownload.h"
#include "TQuonFileLinkList.h"
#include "TQuonFileList.h"
#include "TQuonFriendlyError.h"
#include "TQuonJson.h"
#include "TQuonProductList.h"
#include "TQuonProgressFilter.h"
#include "TQuonProgressMailbox.h"
#include "TQuonTask.h"
#include "TVellData.h"
#include "TVellLog.h"
#include "TVellStringList.h"
#include "TWapiConfig.h"
#include "TWapiRequest.h"
#include "VellText.h"
#include "YQuonBrumoError.h"
#include "YQuonCallCanceled.h"
#include "YQuonReply.h"
#include "YWapiBodyFile.h"

#include <QRegularExpression>
#include <QUrl>

#include <optional>
#include <utility>

namespace {

const QString kStartSession = QStringLiteral("StartSession");
const QString kGetProducts = QStringLiteral("GetProducts");
const QString kPrepareProductDownload = QStringLiteral("PrepareProductDownload");
const QString kDownloadFiles = QStringLiteral("DownloadFiles");
// The sender of the log lines of Start, which has no session yet.
const QString kSessionClassName = QStringLiteral("TQuonSession");

// Reads a reply of the service into the call's results and hands them to the done callback; raises
// when the reply cannot be read, before anything was handed on.
using TReplyReader = std::function<void(const TJsonValue& aRoot)>;

// The friendly error of an error that the service reported in its reply to the call aCallId.
Ref<YQuonFriendlyError> FriendlyServiceError(const QString& aCallId, const Ref<YQuonBrumoError>& anError)
{
    const QString identifier = anError->Identifier();
    if (aCallId == kStartSession && identifier == u"ServiceUnavailable")
        return TQuonFriendlyError::Create(
            eiServiceUnavailable, kRes64715.toString(), anError->Message(), TVellStringList::Create());
    if ((aCallId == kGetProducts || aCallId == kPrepareProductDownload) && identifier == u"AccessDenied")
        return TQuonFriendlyError::Create(eiAccessDenied, kRes64714.toString(), TVellStringList::Create());
    if (aCallId == kPrepareProductDownload && identifier == u"DownloadUnavailable")
        return TQuonFriendlyError::Create(
            eiDownloadUnavailable, kRes64716.toString(), HtmlEscape(anError->Message()), TVellStringList::Create());
    return TQuonFriendlyError::Create(eiCommunicationError, kRes64713.toString(),
        TechDetailsWithCause(
            FormatWithObjects(QStringLiteral("%s: %s"), {identifier, anError->Message()}), anError->TechDetails()));
}

// Two links whose files would be saved under one name, as the names compare on Windows (ignoring
// letter case): the indexes of the first such pair, or nothing.
std::optional<std::pair<int, int>> LinksOfOneFileName(const Ref<YQuonFileLinkList>& aLinks)
{
    for (int later = 1; later < aLinks->Count(); ++later)
        for (int earlier = 0; earlier < later; ++earlier)
            if (TextsEqual(aLinks->Items(earlier)->FileName(), aLinks->Items(later)->FileName(), cmCaseInsensitive))
                return std::pair(earlier, later);
    return std::nullopt;
}

// The exchange of a call with a JSON reply and its evaluation: a reply goes to aReadReply; the
// friendly error of every failure is returned, nil when the reply was read.
Ref<YQuonFriendlyError> CallForReply(const Ref<YWapiRequest>& aRequest, const Ref<YWapiCallFactory>& aCallFactory,
    TQuonBrumo aBrumo, const QString& aCallId, const TReplyReader& aReadReply)
{
    const Ref<YVellObject> result
        = aRequest->NewCall(aCallFactory)->Execute(nullptr)->Evaluate(TQuonEvaluator::Create(rkJsonReply, aBrumo));
    Ref<YQuonFriendlyError> error = result.As<YQuonFriendlyError>();
    if (const Ref<YQuonReply> reply = result.As<YQuonReply>()) {
        try {
            aReadReply(reply->Json()->Root());
            return nullptr;
        } catch (...) {
            error = TQuonFriendlyError::Create(eiCommunicationError, kRes64712.toString(),
                TechDetailsWithCause(ExceptionDescription(std::current_exception()), reply->TechDetails()));
        }
    } else if (const Ref<YQuonBrumoError> brumoError = result.As<YQuonBrumoError>())
        error = FriendlyServiceError(aCallId, brumoError);
    VELL_ASSERT(error);
    return error;
}

// The background part of the calls with a JSON reply: every failure goes to the failure hand-off.
void RunJsonCall(const Ref<YWapiRequest>& aRequest, const Ref<YWapiCallFactory>& aCallFactory, TQuonBrumo aBrumo,
    const Ref<YQuonInternalTask>& aTask, const TReplyReader& aReadReply, const TQuonFailed& anOnFailed)
{
    if (const Ref<YQuonFriendlyError> error = CallForReply(aRequest, aCallFactory, aBrumo, aTask->Id(), aReadReply))
        ScheduleForeground(anOnFailed, error, aTask);
}

// What a PrepareProductDownload reply holds.
struct TPreparedDownload {
    Ref<YQuonFileLinkList> Links;
    QString StartFileName;
    Ref<YVellData> InstallTxiContent;
};

// Nothing the service names is fetched or called without verified TLS, whatever the redirects.
void RequireHttpsUrl(const QString& aUrl, const QString& aWhat)
{
    const QUrl url(aUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        throw EQuonInvalidBrumoResponse(
            QStringLiteral("Server Brumo returned %s \"%s\" that is not an https address"), {aWhat, aUrl});
}

TPreparedDownload ReadPreparedDownload(const TJsonValue& aRoot)
{
    TPreparedDownload prepared;
    prepared.Links = TQuonFileLinkList::Create(JsonAsArray(JsonGetValue(aRoot, QStringLiteral("DownloadFiles"))));
    const Ref<YQuonFileLinkList>& links = prepared.Links;
    if (links->IsEmpty())
        throw EQuonInvalidBrumoResponse(QStringLiteral("Server Brumo did not return links of installation files"));
    for (int index = 0; index < links->Count(); ++index)
        RequireHttpsUrl(links->Items(index)->Url(), QStringLiteral("file link"));
    if (const auto pair = LinksOfOneFileName(links))
        throw EQuonInvalidBrumoResponse(
            QStringLiteral("Server Brumo returned installation files \"%s\" and \"%s\" of the same name"),
            {links->Items(pair->first)->FileName(), links->Items(pair->second)->FileName()});
    prepared.StartFileName
        = JsonAsString(JsonGetValue(aRoot, QStringLiteral("InstallationStartFileName")), false, true);
    if (!links->ContainsLinkWithFileName(prepared.StartFileName))
        throw EQuonInvalidBrumoResponse(
            QStringLiteral("Server Brumo returned installation files without file \"%s\" required by "
                           "InstallationStartFileName"),
            {prepared.StartFileName});
    if (const TJsonValue* value = JsonFindOptionalValue(aRoot, QStringLiteral("InstallTxiContent")))
        prepared.InstallTxiContent = TVellData::DecodedFromBase64(JsonAsString(*value, false, true));
    return prepared;
}

// The link of aLinks for the file aFileName (as file names compare on Windows), or nil.
Ref<YQuonFileLink> LinkOfFile(const Ref<YQuonFileLinkList>& aLinks, const QString& aFileName)
{
    for (int index = 0; index < aLinks->Count(); ++index)
        if (TextsEqual(aLinks->Items(index)->FileName(), aFileName, cmCaseInsensitive))
            return aLinks->Items(index);
    return nullptr;
}

// What names the download's cache entry besides its files.
QString ProductKey(const TQuonDownloadOrigin& anOrigin)
{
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
    QuonLog()->Write(llNotice, kSessionClassName, QStringLiteral("%s: Brumo=%s, Client=%o, Proxy=%o"),
        {task->Id(), BrumoName(aBrumo), aClient, aProxy});
    VELL_ASSERT(aClient);
    VELL_ASSERT(aProxy);

    // The configuration of every request of the session: later changes of aProxy do not reach it.
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    config->SetProxy(CopyOf<YProxyConfig>(aProxy));
    config->SetExtraCaFile(anExtraCaFile);
    config->Headers()->SetItems(QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8"));
    config->Headers()->SetItems(QStringLiteral("Accept"),
        QStringLiteral("application/json, application/octet-stream, text/plain, text/html;q=0.5, */*;q=0.2"));
    const Ref<YQuonJson> body = TQuonJson::Create();
    JsonAddValue(body->Root(), QStringLiteral("Client"), aClient->ToJson());
    JsonAddString(body->Root(), QStringLiteral("SourceBrumo"), BrumoName(aBrumo));
    const Ref<YWapiRequest> request
        = TWapiRequest::Create(wmPost, aStartSessionUrl, body->ToUtf8(), config, task->Id());

    task->RunInBackground(nullptr, [request, aBrumo, aClient, config, task, anOnDone, anOnFailed] {
        TOpenSSL::InstallToFolder(TheDorrik()->OpenSslFolderPath())->LoadToMemory();
        const TReplyReader readReply = [aBrumo, aClient, config, task, anOnDone](const TJsonValue& aRoot) {
            const QString apiBaseUrl = JsonAsString(JsonGetValue(aRoot, QStringLiteral("ApiBaseUrl")), false, true);
            RequireHttpsUrl(apiBaseUrl, QStringLiteral("ApiBaseUrl"));
            const Ref<YQuonSession> session = Create(aBrumo, apiBaseUrl, aClient, config);
            QuonLog()->Write(llNotice, kSessionClassName, QStringLiteral("%s: Session=%o"), {task->Id(), session});
            ScheduleDone(nullptr, task, anOnDone, session);
        };
        RunJsonCall(request, nullptr, aBrumo, task, readReply, anOnFailed);
    });
    return task;
}

Ref<YQuonSession> TQuonSession::Create(TQuonBrumo aBrumo, const QString& anApiBaseUrl, const Ref<YQuonClient>& aClient,
    const Ref<YWapiConfig>& aConfig, const Ref<YWapiCallFactory>& aCallFactory)
{
    VELL_ASSERT(!anApiBaseUrl.isEmpty());
    VELL_ASSERT(aClient);
    VELL_ASSERT(aConfig);
    // The last step of the base URL is the session's token: whoever holds it can use the session.
    TVellLog::ShortenSecret(QUrl(anApiBaseUrl).path().section(u'/', -1));
    return Adopt(new TQuonSession(aBrumo, anApiBaseUrl, aClient, aConfig, aCallFactory));
}

TQuonSession::TQuonSession(TQuonBrumo aBrumo, const QString& anApiBaseUrl, const Ref<YQuonClient>& aClient,
    const Ref<YWapiConfig>& aConfig, const Ref<YWapiCallFactory>& aCallFactory)
    : fBrumo(aBrumo)
    , fApiBaseUrl(anApiBaseUrl)
    , fClient(aClient)
    , fConfig(aConfig)
    , fCallFactory(aCallFactory)
{ }

Ref<YQuonTask> TQuonSession::GetProducts(
    const Ref<YQuonAuthorization>& anAuthorization, const TQuonGetProductsDone& anOnDone, const TQuonFailed& anOnFailed)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(kGetProducts);
    LogOpening(this, QStringLiteral("%s: Authorization=%o"), {task->Id(), anAuthorization});
    VELL_ASSERT(anAuthorization);
    const Ref<YWapiRequest> request
        = ApiRequest(QStringLiteral("/GetProducts"), AuthorizedBody(anAuthorization), task->Id());

    const Ref<TQuonSession> self(this);
    task->RunInBackground(self, [self, request, task, anOnDone, anOnFailed] {
        const TReplyReader readReply = [self, task, anOnDone](const TJsonValue& aRoot) {
            const Ref<YQuonCompany> company
                = TQuonCompany::Create(JsonAsObject(JsonGetValue(aRoot, QStringLiteral("Company"))));
            const Ref<YQuonProductList> products
                = TQuonProductList::Create(JsonAsArray(JsonGetValue(aRoot, QStringLiteral("Products"))));
            QuonLog()->Notice(self, QStringLiteral("%s: Company=%o, Products=%o"), {task->Id(), company, products});
            ScheduleDone(self, task, anOnDone, company, products);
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
    VELL_ASSERT(!aLicenseNumber.isEmpty());
    VELL_ASSERT(anAuthorization);
    const Ref<YQuonJson> body = AuthorizedBody(anAuthorization);
    JsonAddString(body->Root(), QStringLiteral("LicenseNumber"), aLicenseNumber);
    const Ref<YWapiRequest> request = ApiRequest(QStringLiteral("/PrepareProductDownload"), body, task->Id());

    const Ref<TQuonSession> self(this);
    task->RunInBackground(self, [self, request, task, anOnDone, anOnFailed] {
        const TReplyReader readReply = [self, task, anOnDone](const TJsonValue& aRoot) {
            const TPreparedDownload prepared = ReadPreparedDownload(aRoot);
            QuonLog()->Notice(self,
                QStringLiteral("%s: DownloadFiles=%o, InstallationStartFileName=\"%s\", InstallTxiContent=%o"),
                {task->Id(), prepared.Links, prepared.StartFileName, prepared.InstallTxiContent});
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

// The files go into an entry of the download cache that each of them holds; what a failed or
// canceled download received stays there for the next download of the same files.
void TQuonSession::Download(const Ref<YQuonFileLinkList>& aLinks, const TQuonDownloadOrigin& anOrigin,
    bool aThrottleDownload, const Ref<YQuonInternalTask>& aTask, const TDownloadCallbacks& aCallbacks)
{
    Ref<YQuonFriendlyError> error;
    try {
        TQuonDownloadCache::RemoveStale();
        const Ref<TQuonCacheEntry> entry = TQuonDownloadCache::HoldEntry(ProductKey(anOrigin), aLinks);
        if (const Ref<YQuonFileList> files
            = DownloadInto(entry, aLinks, anOrigin, aThrottleDownload, aTask, aCallbacks, error)) {
            QuonLog()->Notice(this, QStringLiteral("%s: Files=%o"), {aTask->Id(), files});
            ScheduleDone(Ref<YVellObject>(this), aTask, aCallbacks.OnDone, files);
            return;
        }
    } catch (...) {
        const QString description = ExceptionDescription(std::current_exception());
        QuonLog()->Warning(this, QStringLiteral("%s: %s"), {aTask->Id(), description});
        error = SpoolWriteError(TQuonDownloadCache::FolderPath(), TVellStringList::CreateWithItems({description}));
    }
    // The entry is let go of before the failure is told.
    if (error)
        ScheduleForeground(aCallbacks.OnFailed, error, aTask);
}

Ref<YQuonFileList> TQuonSession::DownloadInto(const Ref<TQuonCacheEntry>& anEntry, const Ref<YQuonFileLinkList>& aLinks,
    const TQuonDownloadOrigin& anOrigin, bool aThrottleDownload, const Ref<YQuonInternalTask>& aTask,
    const TDownloadCallbacks& aCallbacks, Ref<YQuonFriendlyError>& rError) const
{
    const Ref<YQuonFileList> files = TQuonFileList::Create();
    const Opt<qint64> total = aLinks->TotalSize();
    const bool renewable = anOrigin.Product && anOrigin.Authorization;
    Ref<YQuonFileLinkList> freshLinks;
    qint64 doneBytes = 0;
    // The download never waits for the main thread to show its progress.
    const Ref<TQuonProgressMailbox> mailbox = TQuonProgressMailbox::Create(aTask, aCallbacks.OnProgress);
    for (int index = 0; index < aLinks->Count(); ++index) {
        const QString fileName = aLinks->Items(index)->FileName();
        TQuonProgressFilter filter(aThrottleDownload);
        TQuonFileDownload::TContext context;
        context.Config = fConfig;
        context.CallFactory = fCallFactory;
        context.Brumo = fBrumo;
        context.Task = aTask;
        context.OnProgress = [&](qint64 aFileSize, qint64 aFilePosition, bool&) {
            const qint64 size = total.HasValue() ? total.Value() : aFileSize;
            const qint64 position = doneBytes + aFilePosition;
            filter.Pass(aFilePosition, aFileSize, position, [&] { mailbox->Post(fileName, size, position); });
        };
        if (aCallbacks.OnRetrying)
            context.OnRetrying = [&](int aTry) {
                ExecuteForeground([&] {
                    if (aTask->CallbackEnabled(aCallbacks.OnRetrying))
                        aCallbacks.OnRetrying(aTry);
                });
            };
        TQuonFileDownload download(context, anEntry, index);
        TQuonTransferVerdict verdict = tvComplete;
        if (download.IsComplete(aLinks->Items(index))) {
            bool cancel = false;
            context.OnProgress(download.Size(), download.Size(), cancel);
        } else {
            Ref<YQuonFileLink> link = freshLinks ? LinkOfFile(freshLinks, fileName) : aLinks->Items(index);
            verdict = link ? download.Run(link) : tvLinkRefused;
            // Links the service stopped accepting are renewed once for the rest of the download.
            if (verdict == tvLinkRefused && renewable && !freshLinks) {
                QuonLog()->Warning(
                    this, QStringLiteral("%s: Link of \"%s\" refused, renewing the links"), {aTask->Id(), fileName});
                freshLinks = RenewedLinks(anOrigin, rError);
                if (!freshLinks)
                    return nullptr;
                link = LinkOfFile(freshLinks, fileName);
                verdict = link ? download.Run(link) : tvLinkRefused;
            }
        }
        if (verdict == tvCanceled)
            return nullptr;
        if (verdict != tvComplete) {
            rError = download.Error();
            return nullptr;
        }
        files->Add(TQuonFile::CreateSpooled(fileName, download.Path(), download.Size(), anEntry));
        if (total.HasValue())
            doneBytes += download.Size();
    }
    return files;
}

Ref<YQuonFileLinkList> TQuonSession::RenewedLinks(
    const TQuonDownloadOrigin& anOrigin, Ref<YQuonFriendlyError>& rError) const
{
    const Ref<YQuonJson> body = AuthorizedBody(anOrigin.Authorization);
    JsonAddString(body->Root(), QStringLiteral("LicenseNumber"), anOrigin.Product->LicenseNumber());
    Ref<YQuonFileLinkList> links;
    rError = CallForReply(ApiRequest(QStringLiteral("/PrepareProductDownload"), body, kPrepareProductDownload),
        fCallFactory, fBrumo, kPrepareProductDownload,
        [&](const TJsonValue& aRoot) { links = ReadPreparedDownload(aRoot).Links; });
    return links;
}

Ref<YQuonJson> TQuonSession::AuthorizedBody(const Ref<YQuonAuthorization>& anAuthorization) const
{
    const Ref<YQuonJson> body = TQuonJson::Create();
    JsonAddValue(body->Root(), QStringLiteral("Client"), fClient->ToJson());
    JsonAddValue(body->Root(), QStringLiteral("Authorization"), anAuthorization->ToJson());
    return body;
}

Ref<YWapiRequest> TQuonSession::ApiRequest(
    const QString& aPath, const Ref<YQuonJson>& aBody, const QString& aTaskId) const
{
    return TWapiRequest::Create(wmPost, fApiBaseUrl + aPath, aBody->ToUtf8(), fConfig, aTaskId);
}

QString TQuonSession::InfoDetails() const
{
    return FormatWithObjects(
        QStringLiteral("ApiBaseUrl=%s, Client=%o, Config.Proxy=%o"), {fApiBaseUrl, fClient, fConfig->Proxy()});
}
