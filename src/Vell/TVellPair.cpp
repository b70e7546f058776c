/*
 * Holds an unchanging key and value, and builds its hash and equality from those of the two
 * objects.
 */
#include "TVellPair.h"

#include "Vell.h"

Ref<YVellPair> TVellPair::Create(const Ref<YVellObject>& aKey, const Ref<YVellObject>& aValue)
{
    // Hash calls through the key with no check of its own, so it relies on this precondition.
    VELL_ASSERT(aKey);
    VELL_ASSERT(aValue);
    return Adopt(new TVellPair(aKey, aValue));
}

TVellPair::TVellPair(const Ref<YVellObject>& aKey, const Ref<YVellObject>& aValue)
    : fKey(aKey)
    , fValue(aValue)
{ }

Ref<YVellObject> TVellPair::Key() const
{
    return fKey;
}

Ref<YVellObject> TVellPair::Value() const
{
    return fValue;
}

TVellHash TVellPair::Hash() const
{
    // Equal pairs have equal keys, so the key alone is enough to agree with IsEqual; a=1 and a=2
    // share a hash but are not equal.
    return fKey->Hash();
}

bool TVellPair::IsEqual(const YVellObject* iOther) const
{
    const YVellPair* other = dynamic_cast<const YVellPair*>(iOther);
    // The cast gives null for nil and for an object that is no pair, and the result is then false.
    return other && ObjectsEqual(fKey, other->Key()) && ObjectsEqual(fValue, other->Value());
}

QString TVellPair::Info() const
{
    return FormatWithObjects("%s=%s", {fKey, fValue});
}
