/*
 * Separates fetching from numbering: derived classes fetch, and Numbered turns the outcome into an
 * index. Starting at 2 with increment -1 yields 2, 1, 0, then -1.
 */
#include "TVellEnumerator.h"

TVellEnumerator::TVellEnumerator(Ref<YVellObject> aContainer, int aFirstIndex, int anIncrement)
    : fContainer(std::move(aContainer))
    , fIndex(aFirstIndex)
    , fIncrement(anIncrement)
{ }

bool TVellEnumerator::NextItem(const TItemTaker& aTake, int& oIndex)
{
    return Numbered(FetchItem(aTake), oIndex);
}

bool TVellEnumerator::Numbered(bool aFetched, int& oIndex)
{
    if (!aFetched) {
        oIndex = -1;
        return false;
    }
    oIndex = fIndex;
    fIndex += fIncrement;
    return true;
}
