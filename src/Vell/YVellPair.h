#pragma once

#include "YVellObject.h"

// A key and its value, both set.
class YVellPair : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{F6AE3D6F-219C-4768-8A76-028F4E5458F7}";

    virtual Ref<YVellObject> Key() const = 0;
    virtual Ref<YVellObject> Value() const = 0;
};
