#pragma once

#include "DbxJsonHelpers.h"
#include "YQuonCompany.h"
#include "YQuonFileLinkList.h"
#include "YQuonFriendlyError.h"
#include "YQuonProductList.h"
#include "YVellData.h"

#include <QString>
#include <functional>

// The readers of the service's replies. Each raises (EJsonReadingError, EQuonInvalidBrumoResponse,
// EVellConversionError) when the reply is not one the session can use.

// The StartSession reply: its "ApiBaseUrl", an https address.
QString ReadSessionApiBaseUrl(const TJsonValue& aRoot);

// What a GetProducts reply holds.
struct TQuonProductsReply {
    Ref<YQuonCompany> Company;
    Ref<YQuonProductList> Products;
};
TQuonProductsReply ReadProductsReply(const TJsonValue& aRoot);

// What a PrepareProductDownload reply holds: at least one link, each an https address, no two of
// one file name (ignoring letter case, as on Windows), one of them the start file's.
struct TQuonPreparedDownload {
    Ref<YQuonFileLinkList> Links;
    QString StartFileName;
    Ref<YVellData> InstallTxiContent;
};
TQuonPreparedDownload ReadPreparedDownload(const TJsonValue& aRoot);

// Reads a reply into the call's results and hands them on; raises when the reply cannot be read,
// before anything was handed on.
using TQuonReplyReader = std::function<void(const TJsonValue& aRoot)>;

// The evaluation's result of the call aCallId ("StartSession", "GetProducts",
// "PrepareProductDownload") taken on: a reply goes to aReadReply, and the friendly error of every
// failure is returned (of a reply that aReadReply cannot read, of an error the service reported, or
// the one the evaluation gave); nil when the reply was read.
Ref<YQuonFriendlyError> TakeEvaluatedReply(
    const Ref<YVellObject>& aResult, const QString& aCallId, const TQuonReplyReader& aReadReply);
