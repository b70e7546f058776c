#pragma once

#include "YVellObject.h"

// A named unit of work.
class YVellTask : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{C0547885-DEC3-45DD-B71C-7C3363DE16CD}";

    virtual QString Name() const = 0;
    virtual void Execute() = 0;
};
