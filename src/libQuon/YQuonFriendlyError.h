#pragma once

#include "Quon.h"
#include "YVellStringList.h"

// A failure as the user sees it: what the wizard branches on, a title, what to do, and technical
// details for experts.
class YQuonFriendlyError : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{696BA9D2-1E34-44B2-BAC7-536A615D40B2}";

    virtual TQuonErrorId Identifier() const = 0;
    // Plain text.
    virtual QString Title() const = 0;
    // Small HTML: b, br, a and font.
    virtual QString Solution() const = 0;
    // One line per item.
    virtual Ref<YVellStringList> TechDetails() const = 0;
};
