/*
 * Orders and matches boxed texts under a compare mode fixed at creation. Compare settles nil
 * first, then unwraps both texts and applies the direction to the sign of their comparison.
 * AreEqual and HashOf choose their branch by the same test, so a boxed text is both hashed and
 * compared under the mode, and other objects by their own rules.
 */
#include "TVellStringComparator.h"

#include "YVellString.h"

namespace {

int Sign(int aValue)
{
    // Gives 1 - 0 = 1 for 7 and 0 - 1 = -1 for -3. With only -1, 0 and 1 possible, the result can
    // be negated without overflow.
    return (aValue > 0) - (aValue < 0);
}

} // namespace

Ref<TVellStringComparator> TVellStringComparator::Create(
    TVellStringCompareMode aCompareMode, TVellOrderDirection aDirection, TVellNilOrder aNilOrder)
{
    return Adopt(new TVellStringComparator(aCompareMode, aDirection, aNilOrder));
}

Ref<TVellStringComparator> TVellStringComparator::CreateWithCompareMode(TVellStringCompareMode aCompareMode)
{
    return Create(aCompareMode, odAscending, noNilAtEnd);
}

TVellStringComparator::TVellStringComparator(
    TVellStringCompareMode aCompareMode, TVellOrderDirection aDirection, TVellNilOrder aNilOrder)
    : fCompareMode(aCompareMode)
    , fDirection(aDirection)
    , fNilOrder(aNilOrder)
{ }

int TVellStringComparator::Compare(const YVellObject* aFirst, const YVellObject* aSecond) const
{
    if (!aFirst && !aSecond)
        return 0;
    if (!aFirst || !aSecond) {
        // This is the result for a nil first operand, negated when the second one is nil. With
        // noNilAtBeginning, nil against a text gives -1 and a text against nil gives 1.
        const int nilAgainstOther = fNilOrder == noNilAtBeginning ? -1 : 1;
        return aFirst ? -nilAgainstOther : nilAgainstOther;
    }
    const QString first = aFirst->GetSupported<YVellString>()->Unwrap();
    const QString second = aSecond->GetSupported<YVellString>()->Unwrap();
    const int result = Sign(CompareTexts(first, second, fCompareMode));
    // For a direction other than odAscending, 1 becomes -1 and 0 stays 0.
    return fDirection == odAscending ? result : -result;
}

bool TVellStringComparator::AreEqual(const YVellObject* aFirst, const YVellObject* aSecond) const
{
    // Only the first operand picks the branch; a nil one fails the cast and goes on to
    // ObjectsEqual.
    if (const YVellString* text = dynamic_cast<const YVellString*>(aFirst))
        return text->IsEqual(aSecond, fCompareMode);
    return ObjectsEqual(aFirst, aSecond);
}

TVellHash TVellStringComparator::HashOf(const YVellObject* anObject) const
{
    if (const YVellString* text = dynamic_cast<const YVellString*>(anObject))
        return text->Hash(fCompareMode);
    return anObject ? anObject->Hash() : 0;
}
