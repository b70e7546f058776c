#include "TQuonSession.h"

#include "Coop.h"
#include "Environment.h"
#include "EQuonInvalidBrumoResponse.h"
#include "ExceptionDescription.h"
#include "QuonFolders.h"
#include "QuonTexts.h"
#include "TDorrik.h"
#include "TOpenSSL.h"
#include "TQuonCompany.h"
#include "TQuonEvaluator.h"
#include "TQuonFile.h"
#include "TQuonFileLinkList.h"
#include "TQuonFileList.h"
#include "TQuonFriendlyError.h"
#include "TQuonJson.h"
#include "TQuonProductList.h"
#include "TQuonProgressFilter.h"
#include "TQuonSpoolFolder.h"
#include "TQuonTask.h"
#include "TVellData.h"
#include "TVellStringList.h"
#include "TWapiConfig.h"
#include "TWapiRequest.h"
#include "VellText.h"
#include "YQuonBrumoError.h"
#include "YQuonCallCanceled.h"
#include "YQuonReply.h"
#include "YWapiBodyFile.h"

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

// The background part of the calls with a JSON reply: the exchange and its evaluation; a reply goes to
// aReadReply; every failure goes to the failure hand-off.
void RunJsonCall(const Ref<YWapiRequest>& aRequest, const Ref<YWapiCallFactory>& aCallFactory, TQuonBrumo aBrumo,
    const Ref<YQuonInternalTask>& aTask, const TReplyReader& aReadReply, const TQuonFailed& anOnFailed)
{
    const Ref<YVellObject> result
        = aRequest->NewCall(aCallFactory)->Execute(nullptr)->Evaluate(TQuonEvaluator::Create(rkJsonReply, aBrumo));
    Ref<YQuonFriendlyError> error = result.As<YQuonFriendlyError>();
    if (const Ref<YQuonReply> reply = result.As<YQuonReply>()) {
        try {
            aReadReply(reply->Json()->Root());
            return;
        } catch (...) {
            error = TQuonFriendlyError::Create(eiCommunicationError, kRes64712.toString(),
                TechDetailsWithCause(ExceptionDescription(std::current_exception()), reply->TechDetails()));
        }
    } else if (const Ref<YQuonBrumoError> brumoError = result.As<YQuonBrumoError>())
        error = FriendlyServiceError(aTask->Id(), brumoError);
    VELL_ASSERT(error);
    ScheduleForeground(anOnFailed, error, aTask);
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
            const Ref<YQuonSession> session = Create(
                aBrumo, JsonAsString(JsonGetValue(aRoot, QStringLiteral("ApiBaseUrl")), false, true), aClient, config);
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
            const Ref<YQuonFileLinkList> links
                = TQuonFileLinkList::Create(JsonAsArray(JsonGetValue(aRoot, QStringLiteral("DownloadFiles"))));
            if (links->IsEmpty())
                throw EQuonInvalidBrumoResponse(
                    QStringLiteral("Server Brumo did not return links of installation files"));
            if (const auto pair = LinksOfOneFileName(links))
                throw EQuonInvalidBrumoResponse(
                    QStringLiteral("Server Brumo returned installation files \"%s\" and \"%s\" of the same name"),
                    {links->Items(pair->first)->FileName(), links->Items(pair->second)->FileName()});
            const QString startFileName
                = JsonAsString(JsonGetValue(aRoot, QStringLiteral("InstallationStartFileName")), false, true);
            if (!links->ContainsLinkWithFileName(startFileName))
                throw EQuonInvalidBrumoResponse(
                    QStringLiteral("Server Brumo returned installation files without file \"%s\" required by "
                                   "InstallationStartFileName"),
                    {startFileName});
            Ref<YVellData> installTxiContent;
            if (const TJsonValue* value = JsonFindOptionalValue(aRoot, QStringLiteral("InstallTxiContent")))
                installTxiContent = TVellData::DecodedFromBase64(JsonAsString(*value, false, true));
            QuonLog()->Notice(self,
                QStringLiteral("%s: DownloadFiles=%o, InstallationStartFileName=\"%s\", InstallTxiContent=%o"),
                {task->Id(), links, startFileName, installTxiContent});
            ScheduleDone(self, task, anOnDone, links, installTxiContent, startFileName);
        };
        RunJsonCall(request, self->fCallFactory, self->fBrumo, task, readReply, anOnFailed);
    });
    return task;
}

Ref<YQuonTask> TQuonSession::DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, bool aThrottleDownload,
    const TQuonDownloadFilesProgress& anOnProgress, const TQuonDownloadFilesDone& anOnDone,
    const TQuonFailed& anOnFailed)
{
    // Beside the folder into which the installation is saved, so that saving it is a rename.
    return DownloadFiles(aLinks, TempFolderPath(), aThrottleDownload, anOnProgress, anOnDone, anOnFailed);
}

Ref<YQuonTask> TQuonSession::DownloadFiles(const Ref<YQuonFileLinkList>& aLinks, const QString& aSpoolParentFolder,
    bool aThrottleDownload, const TQuonDownloadFilesProgress& anOnProgress, const TQuonDownloadFilesDone& anOnDone,
    const TQuonFailed& anOnFailed)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(kDownloadFiles);
    LogOpening(this, QStringLiteral("%s: FileLinks=%o"), {task->Id(), aLinks});
    VELL_ASSERT(aLinks);
    const Ref<YQuonFileLinkList> links = CopyOf<YQuonFileLinkList>(aLinks);
    // The bytes of the files stay out of the traffic trace.
    WapiLog()->SetLevel(llInfo);

    const Ref<TQuonSession> self(this);
    task->RunInBackground(
        self, [self, links, aSpoolParentFolder, aThrottleDownload, task, anOnProgress, anOnDone, anOnFailed] {
            self->Download(links, aSpoolParentFolder, aThrottleDownload, task, anOnProgress, anOnDone, anOnFailed);
        });
    return task;
}

// The files go into a spool folder that each of them holds; when the download fails or is canceled,
// the last reference goes with this function, and the folder with it.
void TQuonSession::Download(const Ref<YQuonFileLinkList>& aLinks, const QString& aSpoolParentFolder,
    bool aThrottleDownload, const Ref<YQuonInternalTask>& aTask, const TQuonDownloadFilesProgress& anOnProgress,
    const TQuonDownloadFilesDone& anOnDone, const TQuonFailed& anOnFailed)
{
    Ref<TQuonSpoolFolder> spool;
    try {
        spool = TQuonSpoolFolder::Create(aSpoolParentFolder);
    } catch (...) {
        const QString description = ExceptionDescription(std::current_exception());
        QuonLog()->Warning(this, QStringLiteral("%s: %s"), {aTask->Id(), description});
        ScheduleForeground(
            anOnFailed, SpoolWriteError(aSpoolParentFolder, TVellStringList::CreateWithItems({description})), aTask);
        return;
    }
    const Ref<YQuonFileList> files = TQuonFileList::Create();
    const Opt<qint64> total = aLinks->TotalSize();
    qint64 doneBytes = 0;
    for (int index = 0; index < aLinks->Count(); ++index) {
        const Ref<YQuonFileLink> link = aLinks->Items(index);
        const Ref<YWapiRequest> request = TWapiRequest::Create(wmGet, link->Url(), fConfig, aTask->Id());
        // Numbered, so that links of one file name cannot meet in the folder.
        request->SetBodyFilePath(spool->Path() + QString::number(index + 1));
        TQuonProgressFilter filter(aThrottleDownload);
        const TWapiCallProgress onProgress
            = [&](TWapiDataFlow aDataFlow, qint64 aFileSize, qint64 aFilePosition, bool& rCancel) {
                  if (aDataFlow == dfReceiving) {
                      const qint64 size = total.HasValue() ? total.Value() : aFileSize;
                      const qint64 position = doneBytes + aFilePosition;
                      filter.Pass(aFilePosition, aFileSize, position, [&] {
                          ExecuteForeground([&] {
                              if (aTask->CallbackEnabled(anOnProgress))
                                  anOnProgress(link->FileName(), size, position);
                          });
                      });
                  }
                  rCancel = aTask->Canceled();
              };
        const Ref<YVellObject> result = request->NewCall(fCallFactory)
                                            ->Execute(onProgress)
                                            ->Evaluate(TQuonEvaluator::Create(rkBinaryData, fBrumo));
        if (const Ref<YWapiBodyFile> bodyFile = result.As<YWapiBodyFile>()) {
            files->Add(TQuonFile::CreateSpooled(link->FileName(), bodyFile->Path(), bodyFile->Size(), spool));
            if (total.HasValue())
                doneBytes += bodyFile->Size();
        } else if (const Ref<YQuonFriendlyError> error = result.As<YQuonFriendlyError>()) {
            // Nothing of the download is left once the failure is told.
            files->RemoveAll();
            spool = nullptr;
            ScheduleForeground(anOnFailed, error, aTask);
            return;
        } else {
            VELL_ASSERT(result.As<YQuonCallCanceled>());
            return;
        }
    }
    QuonLog()->Notice(this, QStringLiteral("%s: Files=%o"), {aTask->Id(), files});
    ScheduleDone(Ref<YVellObject>(this), aTask, anOnDone, files);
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
