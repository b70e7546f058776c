#pragma once

#include "YQuonJson.h"
#include "YVellStringList.h"

// A JSON reply of the download service that is not an error.
class YQuonReply : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{60B30905-EB0B-4A4C-B3AD-CBD334E10975}";

    virtual Ref<YQuonJson> Json() const = 0;
    // The technical details of the web call that brought the reply.
    virtual Ref<YVellStringList> TechDetails() const = 0;
};
