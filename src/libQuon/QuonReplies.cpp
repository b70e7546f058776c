/*
 * Turns the service's JSON replies into checked results and its failures into friendly errors.
 * TakeEvaluatedReply sorts the evaluation's result by its type: a reply goes to the caller's
 * reader, which can use the Read functions here, and an error reported by the service goes to
 * FriendlyServiceError. The readers signal a bad reply by raising, and TakeEvaluatedReply turns
 * what is raised within its reader into an error that keeps the reply's technical details.
 */
#include "QuonReplies.h"

#include "EQuonInvalidBrumoResponse.h"
#include "Environment.h"
#include "ExceptionDescription.h"
#include "QuonTexts.h"
#include "TQuonCompany.h"
#include "TQuonFileLinkList.h"
#include "TQuonFriendlyError.h"
#include "TQuonProductList.h"
#include "TVellData.h"
#include "TVellStringList.h"
#include "VellText.h"
#include "YQuonBrumoError.h"
#include "YQuonReply.h"

#include <QUrl>

#include <optional>
#include <utility>

namespace {

// The friendly error of an error that the service reported in its reply to the call aCallId.
Ref<YQuonFriendlyError> FriendlyServiceError(const QString& aCallId, const Ref<YQuonBrumoError>& anError)
{
    // One identifier can mean different things in different calls, so both are compared.
    // "AccessDenied" in reply to StartSession, for example, matches no special case and ends as
    // the general communication error, with "AccessDenied: " and the message in the technical
    // details.
    const QString identifier = anError->Identifier();
    if (aCallId == u"StartSession" && identifier == u"ServiceUnavailable")
        return TQuonFriendlyError::Create(
            eiServiceUnavailable, kRes64715.toString(), anError->Message(), TVellStringList::Create());
    if ((aCallId == u"GetProducts" || aCallId == u"PrepareProductDownload") && identifier == u"AccessDenied")
        return TQuonFriendlyError::Create(eiAccessDenied, kRes64714.toString(), TVellStringList::Create());
    // The service's message becomes the solution, which is HTML, so it is escaped to show its
    // characters literally.
    if (aCallId == u"PrepareProductDownload" && identifier == u"DownloadUnavailable")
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
    // For "a.exe", "b.cab", "A.EXE" the result is the pair (0, 2). With fewer than two links the
    // loop does not run and nothing is found.
    for (int later = 1; later < aLinks->Count(); ++later)
        for (int earlier = 0; earlier < later; ++earlier)
            if (TextsEqual(aLinks->Items(earlier)->FileName(), aLinks->Items(later)->FileName(), cmCaseInsensitive))
                return std::pair(earlier, later);
    return std::nullopt;
}

// Nothing the service names is fetched or called without verified TLS, whatever the redirects.
void RequireHttpsUrl(const QString& aUrl, const QString& aWhat)
{
    const QUrl url(aUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        throw EQuonInvalidBrumoResponse(
            QStringLiteral("Server Brumo returned %s \"%s\" that is not an https address"), {aWhat, aUrl});
}

} // namespace

QString ReadSessionApiBaseUrl(const TJsonValue& aRoot)
{
    const QString apiBaseUrl = JsonAsString(JsonGetValue(aRoot, QStringLiteral("ApiBaseUrl")), false, true);
    RequireHttpsUrl(apiBaseUrl, QStringLiteral("ApiBaseUrl"));
    return apiBaseUrl;
}

TQuonProductsReply ReadProductsReply(const TJsonValue& aRoot)
{
    TQuonProductsReply reply;
    reply.Company = TQuonCompany::Create(JsonAsObject(JsonGetValue(aRoot, QStringLiteral("Company"))));
    reply.Products = TQuonProductList::Create(JsonAsArray(JsonGetValue(aRoot, QStringLiteral("Products"))));
    return reply;
}

TQuonPreparedDownload ReadPreparedDownload(const TJsonValue& aRoot)
{
    TQuonPreparedDownload prepared;
    prepared.Links = TQuonFileLinkList::Create(JsonAsArray(JsonGetValue(aRoot, QStringLiteral("DownloadFiles"))));
    const Ref<YQuonFileLinkList>& links = prepared.Links;
    // Checked first, so that an empty list is reported as such and not as a missing start file
    // further down.
    if (links->IsEmpty())
        throw EQuonInvalidBrumoResponse(QStringLiteral("Server Brumo did not return links of installation files"));
    for (int index = 0; index < links->Count(); ++index)
        RequireHttpsUrl(links->Items(index)->Url(), QStringLiteral("file link"));
    // Files of one name would meet in the target folder, where a saving does not write over an
    // existing entry. Finding this here fails the call before any download.
    if (const auto pair = LinksOfOneFileName(links))
        throw EQuonInvalidBrumoResponse(
            QStringLiteral("Server Brumo returned installation files \"%s\" and \"%s\" of the same name"),
            {links->Items(pair->first)->FileName(), links->Items(pair->second)->FileName()});
    prepared.StartFileName
        = JsonAsString(JsonGetValue(aRoot, QStringLiteral("InstallationStartFileName")), false, true);
    // The start file is what the user is told to open, so it has to be among the files downloaded.
    if (!links->ContainsLinkWithFileName(prepared.StartFileName))
        throw EQuonInvalidBrumoResponse(
            QStringLiteral("Server Brumo returned installation files without file \"%s\" required by "
                           "InstallationStartFileName"),
            {prepared.StartFileName});
    // The one optional value: without it InstallTxiContent stays nil, which callers must expect.
    if (const TJsonValue* value = JsonFindOptionalValue(aRoot, QStringLiteral("InstallTxiContent")))
        prepared.InstallTxiContent = TVellData::DecodedFromBase64(JsonAsString(*value, false, true));
    return prepared;
}

Ref<YQuonFriendlyError> TakeEvaluatedReply(
    const Ref<YVellObject>& aResult, const QString& aCallId, const TQuonReplyReader& aReadReply)
{
    // Set only when the evaluation already gave a friendly error, which is then returned
    // unchanged.
    Ref<YQuonFriendlyError> error = aResult.As<YQuonFriendlyError>();
    if (const Ref<YQuonReply> reply = aResult.As<YQuonReply>()) {
        try {
            // The reader also hands its results on within this try block, so an exception from
            // that step is reported as an unreadable reply too.
            aReadReply(reply->Json()->Root());
            return nullptr;
        } catch (...) {
            error = TQuonFriendlyError::Create(eiCommunicationError, kRes64712.toString(),
                TechDetailsWithCause(ExceptionDescription(std::current_exception()), reply->TechDetails()));
        }
    } else if (const Ref<YQuonBrumoError> brumoError = aResult.As<YQuonBrumoError>())
        error = FriendlyServiceError(aCallId, brumoError);
    // Fails for a result that is none of the three expected types; returning nil instead would
    // tell the caller that the reply was read.
    VELL_ASSERT(error);
    return error;
}
