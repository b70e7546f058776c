/*
 * Steps through pairs by fetching one and passing the outcome to Numbered together with oIndex.
 */
#include "TVellPairEnumerator.h"

bool TVellPairEnumerator::NextPair(const TPairTaker& aTake, int& oIndex)
{
    return Numbered(FetchPair(aTake), oIndex);
}
