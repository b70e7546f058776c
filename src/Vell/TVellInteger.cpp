/*
 * Boxes an integer as an immutable object that can serve as a key or list item. NullInteger is
 * never boxed: Wrap and Unwrapped translate between it and nil.
 */
#include "TVellInteger.h"

#include "Vell.h"

Ref<YVellInteger> TVellInteger::Create(NullableInteger anInteger)
{
    VELL_ASSERT_MSG(anInteger != NullInteger, FormatWithObjects("%s cannot wrap NULL value.", {StaticClassName}));
    return Adopt(new TVellInteger(anInteger));
}

Ref<YVellInteger> TVellInteger::Wrap(NullableInteger anInteger)
{
    return anInteger == NullInteger ? nullptr : Create(anInteger);
}

void TVellInteger::Unwrapped(const YVellObject* aWrapper, NullableInteger& rUnwrapped)
{
    rUnwrapped = aWrapper ? aWrapper->GetSupported<YVellInteger>()->Unwrap() : NullInteger;
}

NullableInteger UnwrapIntegerOrNull(const YVellInteger* aWrapper)
{
    return aWrapper ? aWrapper->Unwrap() : NullInteger;
}

TVellInteger::TVellInteger(NullableInteger anInteger)
    : fValue(anInteger)
{ }

NullableInteger TVellInteger::Unwrap() const
{
    return fValue;
}

// The mask keeps the low 31 bits, so the hash is never negative: -1 gives 2147483647. Equal values
// give equal hashes, as IsEqual requires.
TVellHash TVellInteger::Hash() const
{
    return fValue & 0x7FFFFFFF;
}

bool TVellInteger::IsEqual(const YVellObject* anOther) const
{
    // The cast gives nil for nil or for another kind of object, and both compare as unequal.
    const auto* other = dynamic_cast<const YVellInteger*>(anOther);
    return other && other->Unwrap() == fValue;
}

QString TVellInteger::Info() const
{
    return QString::number(fValue);
}

Ref<YVellCopyable> TVellInteger::Copy() const
{
    return Ref<YVellCopyable>(const_cast<TVellInteger*>(this));
}
