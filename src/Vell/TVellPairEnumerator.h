#pragma once

#include "TVellEnumerator.h"

// Base of enumerators over pairs: besides items, each step can yield a key and a value together.
class TVellPairEnumerator : public TVellEnumerator, public virtual YVellPairEnumerator
{
    VELL_CLASS(TVellPairEnumerator)

public:
    bool NextPair(const TPairTaker& aTake, int& oIndex) override;

protected:
    using TVellEnumerator::TVellEnumerator;

    // Hands the key and the value of the pair at the read position to aTake, then moves on; false
    // when there is none left.
    virtual bool FetchPair(const TPairTaker& aTake) = 0;
};
