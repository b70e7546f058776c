/*
 * Boxes a text as an unchanging object, so that it can be kept wherever objects are kept. Wrap and
 * Unwrapped convert between NullString and nil, while Create demands a text that is not
 * NullString. Hash and IsEqual without a mode both pass on cmCaseSensitive, which keeps the plain
 * hash and the plain equality in step.
 */
#include "TVellString.h"

#include "Vell.h"

Ref<YVellString> TVellString::Create(const NullableString& aString)
{
    VELL_ASSERT_MSG(aString != NullString, FormatWithObjects("%s cannot wrap NULL value.", {StaticClassName}));
    return Adopt(new TVellString(aString));
}

Ref<YVellString> TVellString::Wrap(const NullableString& aString)
{
    return aString == NullString ? nullptr : Create(aString);
}

// aWrapper must be nil or a boxed text, since the result of GetSupported is used at once.
void TVellString::Unwrapped(const YVellObject* aWrapper, NullableString& rUnwrapped)
{
    rUnwrapped = aWrapper ? aWrapper->GetSupported<YVellString>()->Unwrap() : NullString;
}

NullableString UnwrapStringOrNull(const YVellString* aWrapper)
{
    return aWrapper ? aWrapper->Unwrap() : NullString;
}

TVellString::TVellString(const NullableString& aString)
    : fValue(aString)
{ }

NullableString TVellString::Unwrap() const
{
    return fValue;
}

TVellHash TVellString::Hash() const
{
    return Hash(cmCaseSensitive);
}

TVellHash TVellString::Hash(TVellStringCompareMode aCompareMode) const
{
    // The mode must reach TextHash here just as it reaches TextsEqual in IsEqual, or texts equal
    // under a mode could differ in hash.
    return TextHash(fValue, aCompareMode);
}

bool TVellString::IsEqual(const YVellObject* anOther) const
{
    return IsEqual(anOther, cmCaseSensitive);
}

bool TVellString::IsEqual(const YVellObject* anOther, TVellStringCompareMode aCompareMode) const
{
    const auto* other = dynamic_cast<const YVellString*>(anOther);
    return other && TextsEqual(other->Unwrap(), fValue, aCompareMode);
}

QString TVellString::Info() const
{
    return QLatin1Char('"') + fValue + QLatin1Char('"');
}

Ref<YVellCopyable> TVellString::Copy() const
{
    // Ref holds a non-const pointer, so the const of this method has to be cast away; the caller
    // gets one more owning reference.
    return Ref<YVellCopyable>(const_cast<TVellString*>(this));
}
