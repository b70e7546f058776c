/*
 * Adapts a compare routine to the comparator interface, so that lists can sort by it. In any mode
 * but omDefault only the sign is used: 5 becomes -1, -3 becomes 1 and 0 stays 0.
 */
#include "TVellFunctionComparator.h"

Ref<YVellOrderComparator> TVellFunctionComparator::Create(TOrderComparatorRoutine aRoutine, TVellOrderMode aMode)
{
    VELL_ASSERT(aRoutine);
    return Adopt(new TVellFunctionComparator(std::move(aRoutine), aMode));
}

TVellFunctionComparator::TVellFunctionComparator(TOrderComparatorRoutine aRoutine, TVellOrderMode aMode)
    : fRoutine(std::move(aRoutine))
    , fMode(aMode)
{ }

int TVellFunctionComparator::Compare(const YVellObject* aFirst, const YVellObject* aSecond) const
{
    const int result = fRoutine(aFirst, aSecond);
    if (fMode == omDefault)
        return result;
    // The sign alone, so that the lowest integer cannot overflow.
    return (result < 0) - (result > 0);
}
