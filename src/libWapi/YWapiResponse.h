#pragma once

#include "Wapi.h"
#include "YWapiBodyFile.h"
#include "YVellData.h"
#include "YWapiHeaders.h"

// Status code and reason phrase of a response.
class YWapiResponseStatus : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{3E5BD467-13CD-408F-9B0A-EF65ECBE30FE}";

    virtual int Code() const = 0;
    virtual QString Text() const = 0;
};

// An HTTP response as received.
class YWapiResponse : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{8C8D05B6-9C0E-41D9-BB1F-79AD125E910F}";

    virtual Ref<YWapiResponseStatus> Status() const = 0;
    // aStatus is required and its code is not 0.
    virtual void SetStatus(const Ref<YWapiResponseStatus>& aStatus) = 0;
    virtual Ref<YWapiHeaders> Headers() const = 0;
    // Read from the "Content-Type" header on every call.
    virtual TWapiContentType ContentType() const = 0;
    // The body received into memory; never nil, possibly of zero bytes, and empty when the body went
    // into a file.
    virtual Ref<YVellData> Content() const = 0;
    // The file that holds the body, or nil when the body is in memory.
    virtual Ref<YWapiBodyFile> BodyFile() const = 0;
    // The id of the request that produced it.
    virtual QString Id() const = 0;
};
