#pragma once

#include "DbxJsonHelpers.h"
#include "YVellData.h"

// A JSON document whose root is an object.
class YQuonJson : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{445C9BE7-8907-43ED-9EED-06B0E5D45CCF}";

    virtual TJsonValue& Root() = 0;
    virtual const TJsonValue& Root() const = 0;
    // Compact: no whitespace between tokens, pairs in the order they were added.
    virtual QString ToString() const = 0;
    // ToString encoded as UTF-8 without byte-order mark, in a new buffer.
    virtual Ref<YVellData> ToUtf8() const = 0;
};
