#pragma once

#include "Vell.h"
#include "YVellObject.h"

// The levels at which the parts of an exchange are meant to be logged; they travel with the
// configuration and every request.
class YWapiLogLevels : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{B2DBBCBC-AFDC-4969-82ED-FDFB331C89E3}";

    virtual TVellLogLevel RequestHeaders() const = 0;
    virtual void SetRequestHeaders(TVellLogLevel aLevel) = 0;
    virtual TVellLogLevel RequestContent() const = 0;
    virtual void SetRequestContent(TVellLogLevel aLevel) = 0;
    virtual TVellLogLevel ResponseSuccessHeaders() const = 0;
    virtual void SetResponseSuccessHeaders(TVellLogLevel aLevel) = 0;
    virtual TVellLogLevel ResponseSuccessContent() const = 0;
    virtual void SetResponseSuccessContent(TVellLogLevel aLevel) = 0;
    virtual TVellLogLevel ResponseErrorHeaders() const = 0;
    virtual void SetResponseErrorHeaders(TVellLogLevel aLevel) = 0;
    virtual TVellLogLevel ResponseErrorContent() const = 0;
    virtual void SetResponseErrorContent(TVellLogLevel aLevel) = 0;
};
