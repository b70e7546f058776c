#pragma once

#include "VellNullable.h"
#include "YVellDictionary.h"

// Read-only map keyed by boxed texts.
class YVellImmutableDictionaryByString : public virtual YVellImmutableDictionary
{
public:
    static constexpr const char* Guid = "{700FC371-A532-437D-B3F2-B39C411433FB}";

    // The text of the key stored for a key equal to iKey (in its own letter case when keys are
    // compared without regard to case); NullString when there is none.
    virtual NullableString StoredKey(const NullableString& iKey) const = 0;
};

// Modifiable map keyed by boxed texts.
class YVellDictionaryByString : public virtual YVellDictionary, public virtual YVellImmutableDictionaryByString
{
public:
    static constexpr const char* Guid = "{9E4ACD07-FF57-4CB5-AE48-B569B5DDDA4E}";

    using YVellDictionary::Remove;
    virtual Ref<YVellPair> Remove(const NullableString& iKey) = 0;
};
