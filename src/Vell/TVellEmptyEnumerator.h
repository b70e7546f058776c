/*
 * Both fetch methods report the end at once, so an empty container needs no enumerator of its own.
 */
#pragma once

#include "TVellPairEnumerator.h"

// Enumerates nothing; empty containers share one instance.
class TVellEmptyEnumerator : public TVellPairEnumerator
{
    VELL_CLASS(TVellEmptyEnumerator)

public:
    static Ref<YVellPairEnumerator> Shared();

protected:
    TVellEmptyEnumerator();

    bool FetchItem(const TItemTaker& aTake) override;
    bool FetchPair(const TPairTaker& aTake) override;
};
