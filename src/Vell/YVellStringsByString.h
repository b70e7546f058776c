#pragma once

#include "YVellDictionaryByString.h"

class YVellStringsByString;

// Read-only text-to-text map.
class YVellImmutableStringsByString : public virtual YVellImmutableDictionaryByString
{
public:
    static constexpr const char* Guid = "{D3C6C27F-3268-4122-A3B5-FA0B35417C8B}";

    // The value of iKey; for a missing key the implicit value, NullString when that is nil.
    virtual NullableString Items(const NullableString& iKey) const = 0;
    // Fills aTemplate: a key between aKeyPrefix and aKeyPostfix becomes its value (Items), a doubled
    // prefix or postfix stands for one, a single postfix is dropped, and an unterminated key or a
    // prefix at the end writes nothing.
    virtual QString Complete(const QString& aTemplate, QChar aKeyPrefix, QChar aKeyPostfix) const = 0;
    // Copies are new modifiable maps, except that a frozen map is its own frozen copy.
    virtual Ref<YVellStringsByString> MutableCopy() const = 0;
    virtual Ref<YVellImmutableStringsByString> FrozenCopy() const = 0;
    virtual Ref<YVellStringsByString> EmptyCopy() const = 0;
};

// Modifiable text-to-text map.
class YVellStringsByString : public virtual YVellDictionaryByString, public virtual YVellImmutableStringsByString
{
public:
    static constexpr const char* Guid = "{698CA0F3-CA98-4ADE-A46E-39D0BB53E74A}";

    // NullString or the implicit value removes the key.
    virtual void SetItems(const NullableString& iKey, const NullableString& iValue) = 0;
    virtual Ref<YVellImmutableStringsByString> Freeze() = 0;
};
