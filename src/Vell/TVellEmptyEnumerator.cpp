/*
 * Supplies one enumerator that is always at its end. Since no fetch succeeds, its state does not
 * move and callers can share it.
 */
#include "TVellEmptyEnumerator.h"

namespace {

TVellSingleton<YVellPairEnumerator> gShared;

} // namespace

Ref<YVellPairEnumerator> TVellEmptyEnumerator::Shared()
{
    return gShared.Get([] { return Adopt(new TVellEmptyEnumerator()); });
}

TVellEmptyEnumerator::TVellEmptyEnumerator()
    : TVellPairEnumerator(nullptr, -1, 0)
{ }

bool TVellEmptyEnumerator::FetchItem(const TItemTaker&)
{
    return false;
}

bool TVellEmptyEnumerator::FetchPair(const TPairTaker&)
{
    return false;
}
