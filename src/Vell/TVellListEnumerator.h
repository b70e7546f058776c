#pragma once

#include "TVellEnumerator.h"

class TVellList;

// Reads a list live, by position, forward from its first index or backward from its last; it ends
// as soon as its position is outside the list's current index range.
class TVellListEnumerator : public TVellEnumerator
{
    VELL_CLASS(TVellListEnumerator)

public:
    static Ref<YVellEnumerator> Create(const TVellList* aList, TEnumerationDirection aDirection);

protected:
    TVellListEnumerator(const TVellList* aList, int aFirstIndex, int aStep);

    bool FetchItem(const TItemTaker& aTake) override;

private:
    const TVellList* const fList; // kept alive by the container reference
    int fPosition;
    const int fStep;
};
