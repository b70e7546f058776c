// A reply body of the download service the whole way the session takes it: the evaluation of the
// call's outcome, then the reader of each call into its records, or the friendly error of a reply
// that cannot be read, of an error the service reported, or of a failed call with that body.

#include "FuzzSupport.h"
#include "QuonReplies.h"
#include "TQuonEvaluator.h"
#include "TVellData.h"
#include "TVellStringList.h"
#include "TWapiConfig.h"
#include "TWapiOutcome.h"
#include "TWapiRequest.h"
#include "TWapiResponse.h"
#include "YQuonFileLink.h"
#include "YQuonProduct.h"

namespace {

const QString kCallId = QStringLiteral("fuzz");

Ref<YVellObject> Evaluated(const QByteArray& aBody, int aStatusCode)
{
    const Ref<YWapiRequest> request = TWapiRequest::Create(
        wmPost, QStringLiteral("https://brumo.example/api/Call"), TWapiConfig::Create(), kCallId);
    const Ref<YWapiResponse> response
        = TWapiResponse::Create(aStatusCode, QStringLiteral("Status"), TVellData::CopiedFrom(aBody), kCallId);
    const Ref<YWapiOutcome> outcome = aStatusCode == 200
        ? TWapiOutcome::CreateSuccessfulResponse(response, request, TVellStringList::Create())
        : TWapiOutcome::CreateHttpError(response, request, TVellStringList::Create());
    return outcome->Evaluate(TQuonEvaluator::Create(rkJsonReply, qbSK));
}

// Every record is shown in the log and on the pages: its texts are built here as well.
void ShowProducts(const TQuonProductsReply& aReply)
{
    FormatWithObjects(QStringLiteral("%o %o"), {aReply.Company, aReply.Products});
    for (int index = 0; index < aReply.Products->Count(); ++index) {
        const Ref<YQuonProduct> product = aReply.Products->Items(index);
        product->FolderName();
        product->InstallationDescriptionHtml(aReply.Company->Name(), product->Name());
    }
}

void CheckPreparedDownload(const TQuonPreparedDownload& aPrepared)
{
    FormatWithObjects(QStringLiteral("%o %o"), {aPrepared.Links, aPrepared.InstallTxiContent});
    FuzzRequire(!aPrepared.Links->IsEmpty(), "a prepared download has links");
    FuzzRequire(aPrepared.Links->ContainsLinkWithFileName(aPrepared.StartFileName),
        "the start file is one of the prepared files");
    // The files are saved under these names into the chosen folder, never elsewhere.
    for (int index = 0; index < aPrepared.Links->Count(); ++index) {
        const QString name = aPrepared.Links->Items(index)->FileName();
        FuzzRequire(!name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..",
            "every prepared file has a name of one folder entry");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QByteArray body = FuzzBytes(aData, aSize);
    const Ref<YVellObject> reply = Evaluated(body, 200);
    const Ref<YQuonFriendlyError> startError = TakeEvaluatedReply(reply, QStringLiteral("StartSession"),
        [](const TJsonValue& aRoot) { FuzzRequire(!ReadSessionApiBaseUrl(aRoot).isEmpty(), "a session address"); });
    const Ref<YQuonFriendlyError> productsError = TakeEvaluatedReply(
        reply, QStringLiteral("GetProducts"), [](const TJsonValue& aRoot) { ShowProducts(ReadProductsReply(aRoot)); });
    const Ref<YQuonFriendlyError> prepareError = TakeEvaluatedReply(reply, QStringLiteral("PrepareProductDownload"),
        [](const TJsonValue& aRoot) { CheckPreparedDownload(ReadPreparedDownload(aRoot)); });
    for (const Ref<YQuonFriendlyError>& error : {startError, productsError, prepareError})
        if (error)
            error->Info();

    for (const int statusCode : {404, 500, 502}) {
        const Ref<YQuonFriendlyError> failed = TakeEvaluatedReply(Evaluated(body, statusCode),
            QStringLiteral("GetProducts"), [](const TJsonValue&) { FuzzRequire(false, "a failed call has no reply"); });
        FuzzRequire(bool(failed), "a failed call gives a friendly error");
        failed->Info();
    }
    return 0;
}
