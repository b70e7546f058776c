#pragma once

#include "DbxJsonHelpers.h"
#include "Environment.h"
#include "YVellVersion.h"

// This program as a client of the download service.
class YQuonClient : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{247354A9-A3BC-4B5F-967A-065789E1550C}";

    virtual Ref<YVellVersion> Version() const = 0;
    virtual TQuonClientLanguage Language() const = 0;
    // {"Version": "2.01.005.0017", "Language": "CZ" or "SK"}.
    virtual TJsonValue ToJson() const = 0;
};
