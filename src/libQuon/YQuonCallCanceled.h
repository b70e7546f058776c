#pragma once

#include "YVellObject.h"

// The result of a web call that was canceled.
class YQuonCallCanceled : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{FD534BA8-F681-4D62-831A-3D2AF67853BA}";
};
