#pragma once

#include "VellNullable.h"
#include "VellText.h"
#include "YVellObject.h"

// A boxed text, so plain texts can live in lists and dictionaries.
class YVellString : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{95C4085B-D40E-499F-A938-C213D3D2D99B}";

    using YVellObject::Hash;
    using YVellObject::IsEqual;

    virtual NullableString Unwrap() const = 0;
    virtual TVellHash Hash(TVellStringCompareMode aCompareMode) const = 0;
    virtual bool IsEqual(const YVellObject* anOther, TVellStringCompareMode aCompareMode) const = 0;
};

// The boxed text, or NullString for nil.
NullableString UnwrapStringOrNull(const YVellString* aWrapper);
inline NullableString UnwrapStringOrNull(const Ref<YVellString>& aWrapper)
{
    return UnwrapStringOrNull(aWrapper.Get());
}
