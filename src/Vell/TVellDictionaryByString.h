/*
 * Adds text keys to the object-keyed lookup and removal. StoredKey returns the key as stored,
 * which can differ from iKey if the comparator treats them as equal.
 */
#pragma once

#include "TVellDictionary.h"
#include "YVellDictionaryByString.h"

// Base of the dictionaries keyed by texts (TVellString keys).
class TVellDictionaryByString : public TVellDictionary, public virtual YVellDictionaryByString
{
    VELL_CLASS(TVellDictionaryByString)

public:
    using TVellDictionary::Remove;

    NullableString StoredKey(const NullableString& iKey) const override;
    Ref<YVellPair> Remove(const NullableString& iKey) override;

protected:
    using TVellDictionary::TVellDictionary;
};
