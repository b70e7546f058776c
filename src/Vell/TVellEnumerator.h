#pragma once

#include "TVellObject.h"
#include "YVellEnumerator.h"

// Base of the library's enumerators: holds the enumerated container alive and numbers the items it
// yields, starting at the first index and moving by the increment (+1 or -1) after each one.
class TVellEnumerator : public TVellObject, public virtual YVellEnumerator
{
    VELL_CLASS(TVellEnumerator)

public:
    bool NextItem(const TItemTaker& aTake, int& oIndex) override;

protected:
    TVellEnumerator(Ref<YVellObject> aContainer, int aFirstIndex, int anIncrement);

    // Hands the item at the read position to aTake, then moves on; false when there is none left.
    virtual bool FetchItem(const TItemTaker& aTake) = 0;

    // Reports the index of a fetched item and moves the index on; -1 when nothing was fetched.
    bool Numbered(bool aFetched, int& oIndex);

private:
    const Ref<YVellObject> fContainer;
    int fIndex;
    const int fIncrement;
};
