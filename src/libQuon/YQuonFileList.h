#pragma once

#include "YQuonFile.h"
#include "YVellList.h"

// The files to be saved, in order.
class YQuonFileList : public virtual YVellList
{
public:
    static constexpr const char* Guid = "{E423066E-4BE6-4878-A917-0F2C66E7045F}";

    virtual Ref<YQuonFile> Items(int anIndex) const = 0;
};
