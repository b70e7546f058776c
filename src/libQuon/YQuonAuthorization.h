#pragma once

#include "DbxJsonHelpers.h"
#include "YVellObject.h"

// The user's credentials for the download service. Info never shows the password.
class YQuonAuthorization : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{F589A27B-00CE-43BF-9DFF-F63EB6880BA8}";

    virtual QString UserId() const = 0;
    virtual QString Password() const = 0;
    // {"UserId": ..., "Password": ...}.
    virtual TJsonValue ToJson() const = 0;
};
