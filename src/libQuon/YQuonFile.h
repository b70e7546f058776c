#pragma once

#include "YVellData.h"

// One file to be saved: its name and its content.
class YQuonFile : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{1DFA3AD0-AE9B-49DF-9C0E-64D0B4BDB3E8}";

    virtual QString Name() const = 0;
    virtual Ref<YVellData> Content() const = 0;
};
