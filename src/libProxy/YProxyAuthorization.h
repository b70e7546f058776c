#pragma once

#include "YVellObject.h"

#include <QString>

// Credentials offered to a proxy that asks for them.
class YProxyAuthorization : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{B0506AC0-C9AD-4DD1-9C72-B0AAD1652B89}";

    virtual QString UserName() const = 0;
    virtual QString Password() const = 0;
};
