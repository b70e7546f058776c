#pragma once

#include "YVellObject.h"

#include <QString>

// The body of a response that was written into a file instead of memory.
class YWapiBodyFile : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{5B0E2C1A-7D4F-4E36-9A8B-2F61C3D9E047}";

    virtual QString Path() const = 0;
    // The bytes received into the file.
    virtual qint64 Size() const = 0;
};
