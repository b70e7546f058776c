#pragma once

#include "YVellList.h"

class YVellObjectList;

// Read-only list of objects of any kind.
class YVellImmutableObjectList : public virtual YVellImmutableList
{
public:
    static constexpr const char* Guid = "{37C158AF-FA2D-4FA1-A4A4-66E220088962}";

    virtual Ref<YVellObject> Items(int anIndex) const = 0;
    // A new modifiable list with the same item objects.
    virtual Ref<YVellObjectList> ShallowMutableCopy() const = 0;
};

// Modifiable list of objects of any kind.
class YVellObjectList : public virtual YVellList, public virtual YVellImmutableObjectList
{
public:
    static constexpr const char* Guid = "{2F9025AE-EDDF-4A8B-B5E8-905D1CB8233D}";

    virtual void SetItems(int anIndex, const Ref<YVellObject>& anItem) = 0;
};
