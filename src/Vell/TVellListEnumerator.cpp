/*
 * Walks a list by index in steps of +1 or -1, fetching one item per call.
 */
#include "TVellListEnumerator.h"

#include "TVellList.h"

Ref<YVellEnumerator> TVellListEnumerator::Create(const TVellList* aList, TEnumerationDirection aDirection)
{
    if (aDirection == edForward)
        return Adopt(new TVellListEnumerator(aList, aList->FirstIndex(), +1));
    return Adopt(new TVellListEnumerator(aList, aList->LastIndex(), -1));
}

TVellListEnumerator::TVellListEnumerator(const TVellList* aList, int aFirstIndex, int aStep)
    : TVellEnumerator(Ref<YVellObject>(const_cast<TVellList*>(aList)), aFirstIndex, aStep)
    , fList(aList)
    , fPosition(aFirstIndex)
    , fStep(aStep)
{ }

// The range is read anew on each call, so a shrinking list ends the walk early. The position moves
// only after aTake returns, so an exception there leaves it on the same item.
bool TVellListEnumerator::FetchItem(const TItemTaker& aTake)
{
    if (fPosition < fList->FirstIndex() || fPosition > fList->LastIndex())
        return false;
    aTake(fList->fItems[size_t(fPosition)]);
    fPosition += fStep;
    return true;
}
