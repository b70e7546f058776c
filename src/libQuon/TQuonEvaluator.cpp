#include "TQuonEvaluator.h"

#include "Coop.h"
#include "EQuonInvalidBrumoResponse.h"
#include "ExceptionDescription.h"
#include "QuonFolders.h"
#include "QuonTexts.h"
#include "TQuonBrumoError.h"
#include "TQuonCacheEntry.h"
#include "TQuonCallCanceled.h"
#include "TQuonFriendlyError.h"
#include "TQuonJson.h"
#include "TQuonReply.h"
#include "Wapi.h"
#include "WapiCallExceptions.h"
#include "YWapiBodyFile.h"

#include <QUrl>
#include <initializer_list>

namespace {

const QStringView kSpace = u" ";
const QStringView kBreak = u"<br><br>";

QString Joined(std::initializer_list<QStringView> aPieces)
{
    QString result;
    for (const QStringView piece : aPieces)
        result += piece;
    return result;
}

} // namespace

Ref<YWapiEvaluator> TQuonEvaluator::Create(TQuonResponseKind aResponseKind, TQuonBrumo aBrumo)
{
    return Adopt(new TQuonEvaluator(aResponseKind, aBrumo));
}

TQuonEvaluator::TQuonEvaluator(TQuonResponseKind aResponseKind, TQuonBrumo aBrumo)
    : fResponseKind(aResponseKind)
    , fBrumo(aBrumo)
{ }

Ref<YVellObject> TQuonEvaluator::ProcessSuccessHttpResponse(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>&, const Ref<YVellStringList>& aTechDetails)
{
    if (fResponseKind == rkBinaryData) {
        if (const Ref<YWapiBodyFile> bodyFile = aResponse->BodyFile())
            return bodyFile;
        return aResponse->Content();
    }
    return JsonReply(aResponse, aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessCallCanceled(const Ref<YWapiRequest>&, const Ref<YVellStringList>&)
{
    return TQuonCallCanceled::Shared();
}

Ref<YVellObject> TQuonEvaluator::ProcessHttpAuthorizationError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    return ProcessHttpError(aResponse, aRequest, aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessProxyAuthorizationError(
    const Ref<YWapiResponse>&, const Ref<YWapiRequest>&, const Ref<YVellStringList>& aTechDetails)
{
    return TQuonFriendlyError::Create(eiProxyAuthorizationError, kRes64729.toString(),
        Joined({kRes64730, kBreak, WebDownloadHint(fBrumo)}), aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessHttpError(
    const Ref<YWapiResponse>& aResponse, const Ref<YWapiRequest>&, const Ref<YVellStringList>& aTechDetails)
{
    // A bad gateway points at the user's own network; every other status at the service.
    if (aResponse->Status()->Code() == 502)
        return CommunicationError(
            Joined({kRes64731, kSpace, kRes64726, kSpace, kRes64732, kSpace, kBreak}), aTechDetails);
    return CommunicationError(Joined({kRes64731, kSpace, kRes64724, kSpace, kRes64725, kBreak}), aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessContentLengthMismatch(
    const Ref<YWapiResponse>&, const Ref<YWapiRequest>&, const Ref<YVellStringList>& aTechDetails)
{
    return IncompleteFileError(fBrumo, false, aTechDetails);
}

Ref<YQuonFriendlyError> TQuonEvaluator::IncompleteFileError(
    TQuonBrumo aBrumo, bool aWrongSize, const Ref<YVellStringList>& aTechDetails)
{
    const QString solution = aWrongSize ? Joined({kWrongFileSizeText, kSpace, kRes64724, kSpace, kRes64725, kBreak})
                                        : Joined({kRes64733, kSpace, kRes64726, kSpace, kRes64734, kBreak});
    return CommunicationError(aBrumo, solution, aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessRedirectLimitExceededError(
    const Ref<YWapiRequest>&, const Ref<YVellStringList>& aTechDetails)
{
    return CommunicationError(Joined({kRes64735, kSpace, kRes64724, kSpace, kRes64725, kBreak}), aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessSslError(
    const QString&, const QString&, const Ref<YWapiRequest>&, const Ref<YVellStringList>& aTechDetails)
{
    return CommunicationError(Joined({kRes64704, kSpace, kRes64723, kSpace, kRes64726, kBreak}), aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessSocketError(int anErrorNumber, const QString& anErrorMessage,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // The connection of this very call: a download may go to another host and port, and by GET.
    const QUrl url(aRequest->Url());
    aTechDetails->Add(anErrorNumber == 0
            ? anErrorMessage
            : FormatWithObjects(QStringLiteral("Socket error %d: %s"), {anErrorNumber, anErrorMessage}));
    aTechDetails->Add(FormatWithObjects(QStringLiteral("Protocol: %s"), {url.scheme().toUpper()}));
    aTechDetails->Add(FormatWithObjects(QStringLiteral("Host: %s"), {url.host()}));
    aTechDetails->Add(FormatWithObjects(
        QStringLiteral("Port: %d"), {url.port(url.scheme().compare(u"http", Qt::CaseInsensitive) == 0 ? 80 : 443)}));
    aTechDetails->Add(FormatWithObjects(QStringLiteral("Method: %s"), {WapiMethodName(aRequest->Method())}));
    return CommunicationError(Joined({kRes64705, kSpace, kRes64723, kBreak, kRes64727, kBreak}), aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessTimeoutError(const Ref<YWapiRequest>&, const Ref<YVellStringList>& aTechDetails)
{
    return CommunicationError(Joined({kRes64706, kSpace, kRes64723, kBreak, kRes64727, kBreak}), aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessLoadLibraryError(
    const Ref<YWapiRequest>&, const Ref<YVellStringList>& aTechDetails)
{
    return TQuonFriendlyError::Create(
        eiCommunicationError, kRes64707.toString(), Joined({kRes64708, kBreak, WebDownloadHint(fBrumo)}), aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::ProcessGeneralError(const QString& anExceptionName, const QString& anErrorMessage,
    const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>& aTechDetails)
{
    // A full disk is the user's to fix, not an error of the program.
    if (anExceptionName == EBodyFileError::Name())
        return SpoolWriteError(TQuonCacheEntry::CacheFolderOf(aRequest->BodyFilePath()),
            TechDetailsWithCause(anExceptionName + QStringLiteral(": ") + anErrorMessage, aTechDetails));
    return TQuonFriendlyError::Create(
        eiCommunicationError, kRes64707.toString(), Joined({kRes64709, kSpace, WebDownloadHint(fBrumo)}), aTechDetails);
}

Ref<YVellObject> TQuonEvaluator::PostProcess(
    const Ref<YVellObject>& aProcessingResult, const Ref<YWapiRequest>& aRequest, const Ref<YVellStringList>&)
{
    const QString sender = FormatWithObjects(QStringLiteral("%s(%s)"), {ClassName(), aRequest->Id()});
    QuonLog()->Write(llInfo, sender, QStringLiteral("Result=%o"), {aProcessingResult});
    VELL_ASSERT(IsAllowedResult(aProcessingResult));
    return aProcessingResult;
}

Ref<YVellObject> TQuonEvaluator::JsonReply(
    const Ref<YWapiResponse>& aResponse, const Ref<YVellStringList>& aTechDetails) const
{
    try {
        const Ref<YQuonJson> json
            = TQuonJson::Parse(aResponse->Content()->DecodeToStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble));
        // The service reports its own errors inside a successful response.
        const TJsonValue* error = JsonFindValue(json->Root(), QStringLiteral("Error"));
        if (!error)
            return TQuonReply::Create(json, aTechDetails);
        const TJsonValue& errorObject = JsonAsObject(*error);
        const QString identifier = JsonAsString(JsonGetValue(errorObject, QStringLiteral("Identifier")), false, false);
        QString message = JsonAsString(JsonGetValue(errorObject, QStringLiteral("Message")), false, false);
        if (identifier.isEmpty())
            throw EQuonInvalidBrumoResponse("Server Brumo returned error without identifier: \"%s\"", {message});
        if (message.isEmpty())
            message = FormatWithObjects(kRes64721.toString(), {identifier});
        return TQuonBrumoError::Create(identifier, message, aTechDetails);
    } catch (...) {
        return TQuonFriendlyError::Create(eiCommunicationError, kRes64720.toString(),
            TechDetailsWithCause(ExceptionDescription(std::current_exception()), aTechDetails));
    }
}

Ref<YVellObject> TQuonEvaluator::CommunicationError(
    const QString& aSolution, const Ref<YVellStringList>& aTechDetails) const
{
    return CommunicationError(fBrumo, aSolution, aTechDetails);
}

Ref<YQuonFriendlyError> TQuonEvaluator::CommunicationError(
    TQuonBrumo aBrumo, const QString& aSolution, const Ref<YVellStringList>& aTechDetails)
{
    return TQuonFriendlyError::Create(
        eiCommunicationError, kRes64722.toString(), aSolution + WebDownloadHint(aBrumo), aTechDetails);
}

bool TQuonEvaluator::IsAllowedResult(const Ref<YVellObject>& aResult) const
{
    if (!aResult)
        return false;
    if (aResult->Supporting<YQuonFriendlyError>())
        return true;
    if (fResponseKind == rkJsonReply)
        return aResult->Supporting<YQuonReply>() || aResult->Supporting<YQuonBrumoError>();
    return aResult->Supporting<YVellData>() || aResult->Supporting<YWapiBodyFile>()
        || aResult->Supporting<YQuonCallCanceled>();
}
