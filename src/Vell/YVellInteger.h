#pragma once

#include "VellNullable.h"
#include "YVellObject.h"

// A boxed signed 32-bit value, so plain integers can live in lists and dictionaries.
class YVellInteger : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{E6035C96-22D8-46C9-92A6-4DC87270B65E}";

    virtual NullableInteger Unwrap() const = 0;
};

// The boxed value, or NullInteger for nil.
NullableInteger UnwrapIntegerOrNull(const YVellInteger* aWrapper);
inline NullableInteger UnwrapIntegerOrNull(const Ref<YVellInteger>& aWrapper)
{
    return UnwrapIntegerOrNull(aWrapper.Get());
}
