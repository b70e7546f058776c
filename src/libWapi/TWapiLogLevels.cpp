/*
 * Holds six independent log levels, for the headers and the content of a request, of a successful
 * response and of an error response. The setters store a level as given and the getters return it;
 * nothing here applies it to a log. Copy and Info name each field, so a new level has to be added
 * to both.
 */
#include "TWapiLogLevels.h"

Ref<YWapiLogLevels> TWapiLogLevels::Create()
{
    return Adopt(new TWapiLogLevels());
}

TVellLogLevel TWapiLogLevels::RequestHeaders() const
{
    return fRequestHeaders;
}

void TWapiLogLevels::SetRequestHeaders(TVellLogLevel aLevel)
{
    // Changes this object only; a copy made earlier keeps its level.
    fRequestHeaders = aLevel;
}

TVellLogLevel TWapiLogLevels::RequestContent() const
{
    return fRequestContent;
}

void TWapiLogLevels::SetRequestContent(TVellLogLevel aLevel)
{
    fRequestContent = aLevel;
}

TVellLogLevel TWapiLogLevels::ResponseSuccessHeaders() const
{
    return fResponseSuccessHeaders;
}

void TWapiLogLevels::SetResponseSuccessHeaders(TVellLogLevel aLevel)
{
    fResponseSuccessHeaders = aLevel;
}

TVellLogLevel TWapiLogLevels::ResponseSuccessContent() const
{
    return fResponseSuccessContent;
}

void TWapiLogLevels::SetResponseSuccessContent(TVellLogLevel aLevel)
{
    fResponseSuccessContent = aLevel;
}

TVellLogLevel TWapiLogLevels::ResponseErrorHeaders() const
{
    return fResponseErrorHeaders;
}

void TWapiLogLevels::SetResponseErrorHeaders(TVellLogLevel aLevel)
{
    fResponseErrorHeaders = aLevel;
}

TVellLogLevel TWapiLogLevels::ResponseErrorContent() const
{
    return fResponseErrorContent;
}

void TWapiLogLevels::SetResponseErrorContent(TVellLogLevel aLevel)
{
    fResponseErrorContent = aLevel;
}

Ref<YVellCopyable> TWapiLogLevels::Copy() const
{
    // The new object starts with the default levels, so a field left out below would silently be
    // llInfo in the copy.
    Ref<TWapiLogLevels> copy = Adopt(new TWapiLogLevels());
    copy->fRequestHeaders = fRequestHeaders;
    copy->fRequestContent = fRequestContent;
    copy->fResponseSuccessHeaders = fResponseSuccessHeaders;
    copy->fResponseSuccessContent = fResponseSuccessContent;
    copy->fResponseErrorHeaders = fResponseErrorHeaders;
    copy->fResponseErrorContent = fResponseErrorContent;
    return copy;
}

QString TWapiLogLevels::Info() const
{
    // The values are matched to the placeholders by position, so both lists must keep the same
    // order.
    return FormatWithObjects(QStringLiteral("RequestHeaders=%s, RequestContent=%s, ResponseSuccessHeaders=%s, "
                                            "ResponseSuccessContent=%s, ResponseErrorHeaders=%s, "
                                            "ResponseErrorContent=%s"),
        {LogLevelName(fRequestHeaders), LogLevelName(fRequestContent), LogLevelName(fResponseSuccessHeaders),
            LogLevelName(fResponseSuccessContent), LogLevelName(fResponseErrorHeaders),
            LogLevelName(fResponseErrorContent)});
}
