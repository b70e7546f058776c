#pragma once

#include "YVellObject.h"

// Credentials for Basic authorization towards the server.
class YWapiAuthorization : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{3254A852-E58D-4674-8BBC-47CA4E0FC398}";

    virtual QString UserName() const = 0;
    virtual QString Password() const = 0;
};
