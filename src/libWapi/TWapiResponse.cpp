/*
 * Holds one answer: a status that can be replaced, and headers and a body that are fixed objects
 * from construction on. The Create overloads for a body in memory end in the one that takes a
 * status object, while CreateWithBodyFile does the same checks for a body on disk. BodyFile tells
 * the two kinds apart: it is null for a body in memory. Factories and SetStatus share one check of
 * the status, so its rule also holds after a replacement.
 */
#include "TWapiResponse.h"

#include "TVellData.h"
#include "TWapiHeaders.h"
#include "TWapiResponseStatus.h"

namespace {

// TWapiResponseHead reports an unreadable status line as code 0, so such a head cannot become a
// response. The null check must stay first, since the next one dereferences the status.
void RequireStatus(const Ref<YWapiResponseStatus>& aStatus)
{
    VELL_ASSERT(aStatus);
    VELL_ASSERT(aStatus->Code() != 0);
}

} // namespace

Ref<YWapiResponse> TWapiResponse::Create(int aStatusCode, const QString& aStatusText, const QString& anId)
{
    return Create(aStatusCode, aStatusText, TVellData::Create(), anId);
}

Ref<YWapiResponse> TWapiResponse::Create(
    int aStatusCode, const QString& aStatusText, const Ref<YVellData>& aContent, const QString& anId)
{
    return Create(aStatusCode, aStatusText, TWapiHeaders::Create(), aContent, anId);
}

Ref<YWapiResponse> TWapiResponse::Create(int aStatusCode, const QString& aStatusText, const Ref<YWapiHeaders>& aHeaders,
    const Ref<YVellData>& aContent, const QString& anId)
{
    // The status class takes any code; the overload called here refuses 0.
    return Create(TWapiResponseStatus::Create(aStatusCode, aStatusText), aHeaders, aContent, anId);
}

Ref<YWapiResponse> TWapiResponse::Create(const Ref<YWapiResponseStatus>& aStatus, const Ref<YWapiHeaders>& aHeaders,
    const Ref<YVellData>& aContent, const QString& anId)
{
    RequireStatus(aStatus);
    VELL_ASSERT(aHeaders);
    VELL_ASSERT(aContent);
    return Adopt(new TWapiResponse(aStatus, aHeaders, aContent, nullptr, anId));
}

Ref<YWapiResponse> TWapiResponse::CreateWithBodyFile(int aStatusCode, const QString& aStatusText,
    const Ref<YWapiHeaders>& aHeaders, const Ref<YWapiBodyFile>& aBodyFile, const QString& anId)
{
    const Ref<YWapiResponseStatus> status = TWapiResponseStatus::Create(aStatusCode, aStatusText);
    RequireStatus(status);
    VELL_ASSERT(aHeaders);
    VELL_ASSERT(aBodyFile);
    // Content gets an empty object instead of null, so an empty Content does not prove that the
    // answer had no body; ask BodyFile first.
    return Adopt(new TWapiResponse(status, aHeaders, TVellData::Create(), aBodyFile, anId));
}

TWapiResponse::TWapiResponse(const Ref<YWapiResponseStatus>& aStatus, const Ref<YWapiHeaders>& aHeaders,
    const Ref<YVellData>& aContent, const Ref<YWapiBodyFile>& aBodyFile, const QString& anId)
    : fStatus(aStatus)
    , fHeaders(aHeaders)
    , fContent(aContent)
    , fBodyFile(aBodyFile)
    , fId(anId)
{ }

Ref<YWapiResponseStatus> TWapiResponse::Status() const
{
    return fStatus;
}

void TWapiResponse::SetStatus(const Ref<YWapiResponseStatus>& aStatus)
{
    RequireStatus(aStatus);
    fStatus = aStatus;
}

Ref<YWapiHeaders> TWapiResponse::Headers() const
{
    return fHeaders;
}

TWapiContentType TWapiResponse::ContentType() const
{
    // Parsed anew on each call, so a change made through Headers shows up at once.
    return ParseContentType(fHeaders->Items(QStringLiteral("Content-Type")));
}

Ref<YVellData> TWapiResponse::Content() const
{
    return fContent;
}

Ref<YWapiBodyFile> TWapiResponse::BodyFile() const
{
    return fBodyFile;
}

QString TWapiResponse::Id() const
{
    return fId;
}

QString TWapiResponse::Info() const
{
    if (fBodyFile)
        return AppendFormatted(
            WapiIdInfo(fId), QStringLiteral(", "), QStringLiteral("Status=%o, BodyFile=%o"), {fStatus, fBodyFile});
    return AppendFormatted(
        WapiIdInfo(fId), QStringLiteral(", "), QStringLiteral("Status=%o, Content=%o"), {fStatus, fContent});
}
