#pragma once

#include "YVellData.h"

// One file to be saved: its name and its content, held in memory or spooled to a file.
class YQuonFile : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{1DFA3AD0-AE9B-49DF-9C0E-64D0B4BDB3E8}";

    virtual QString Name() const = 0;
    // The content in memory; nil for a spooled file.
    virtual Ref<YVellData> Content() const = 0;
    // The file that holds a spooled file's content; empty for one in memory.
    virtual QString Path() const = 0;
    // The content's bytes.
    virtual qint64 Size() const = 0;
};
