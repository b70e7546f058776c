#pragma once

#include "TVellObject.h"
#include "Vell.h"
#include "YVellComparator.h"

// Orders objects by a compare routine (a free function, or a lambda bound to an object).
class TVellFunctionComparator : public TVellObject, public virtual YVellOrderComparator
{
    VELL_CLASS(TVellFunctionComparator)

public:
    // aRoutine must be set.
    static Ref<YVellOrderComparator> Create(TOrderComparatorRoutine aRoutine, TVellOrderMode aMode = omDefault);

    // The routine's result; omReversed turns its sign round.
    int Compare(const YVellObject* aFirst, const YVellObject* aSecond) const override;

protected:
    TVellFunctionComparator(TOrderComparatorRoutine aRoutine, TVellOrderMode aMode);

private:
    const TOrderComparatorRoutine fRoutine;
    const TVellOrderMode fMode;
};
