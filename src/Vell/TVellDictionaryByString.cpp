/*
 * Boxes the text key and passes it to the object-keyed methods of the base dictionary; a null text
 * raises there.
 */
#include "TVellDictionaryByString.h"

#include "TVellString.h"

NullableString TVellDictionaryByString::StoredKey(const NullableString& iKey) const
{
    NullableString key;
    const Ref<YVellPair> pair = FindPair(TVellString::Wrap(iKey));
    TVellString::Unwrapped(pair ? pair->Key().Get() : nullptr, key);
    return key;
}

Ref<YVellPair> TVellDictionaryByString::Remove(const NullableString& iKey)
{
    return Remove(TVellString::Wrap(iKey));
}
