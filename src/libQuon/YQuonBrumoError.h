#pragma once

#include "YVellStringList.h"

// An error that the download service reported inside its reply.
class YQuonBrumoError : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{6ABC43FC-ADF2-4D5A-BB3A-024EA55E76DC}";

    virtual QString Identifier() const = 0;
    virtual QString Message() const = 0;
    // The technical details of the web call that brought the reply.
    virtual Ref<YVellStringList> TechDetails() const = 0;
};
