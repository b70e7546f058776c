#pragma once

#include "YQuonFile.h"
#include "YVellList.h"

// The files to be saved, in order.
class YQuonFileList : public virtual YVellList
{
public:
    static constexpr const char* Guid = "{E423066E-4BE6-4878-A917-0F2C66E7045F}";

    virtual Ref<YQuonFile> Items(int anIndex) const = 0;
    // The name of the file whose name equals aFileName ignoring letter case (the service may name a
    // file otherwise than its link); aFileName itself when no file has it.
    virtual QString SavedName(const QString& aFileName) const = 0;
};
