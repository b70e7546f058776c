#pragma once

#include "TVellObject.h"
#include "YVellComparator.h"

// Equality and hash of the objects themselves (IsEqual, Hash); nil equals only nil.
class TVellDefaultComparator : public TVellObject, public virtual YVellHashEqualityComparator
{
    VELL_CLASS(TVellDefaultComparator)

public:
    // The one shared instance, made on first use.
    static Ref<YVellHashEqualityComparator> Shared();

    bool AreEqual(const YVellObject* aFirst, const YVellObject* aSecond) const override;
    // The object's Hash; nil hashes to 0.
    TVellHash HashOf(const YVellObject* anObject) const override;

protected:
    TVellDefaultComparator() = default;
};
