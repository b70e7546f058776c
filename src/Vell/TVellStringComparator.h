#pragma once

#include "TVellObject.h"
#include "Vell.h"
#include "YVellComparator.h"

// Compares boxed texts in the order of the user's locale (CompareTexts, a QCollator of the default
// QLocale), case-sensitively or not; equality and hash follow the same compare mode.
class TVellStringComparator : public TVellObject,
                              public virtual YVellOrderComparator,
                              public virtual YVellHashEqualityComparator
{
    VELL_CLASS(TVellStringComparator)

public:
    static Ref<TVellStringComparator> Create(
        TVellStringCompareMode aCompareMode, TVellOrderDirection aDirection, TVellNilOrder aNilOrder);
    // Ascending, nil at the end.
    static Ref<TVellStringComparator> CreateWithCompareMode(TVellStringCompareMode aCompareMode);

    // Nil is ordered by the nil order whatever the direction; non-nil objects must be boxed texts.
    int Compare(const YVellObject* aFirst, const YVellObject* aSecond) const override;
    // A boxed text first: its equality under the compare mode; otherwise the objects' own equality.
    bool AreEqual(const YVellObject* aFirst, const YVellObject* aSecond) const override;
    // A boxed text: its hash under the compare mode; otherwise the object's Hash (0 for nil).
    TVellHash HashOf(const YVellObject* anObject) const override;

protected:
    TVellStringComparator(TVellStringCompareMode aCompareMode, TVellOrderDirection aDirection, TVellNilOrder aNilOrder);

private:
    const TVellStringCompareMode fCompareMode;
    const TVellOrderDirection fDirection;
    const TVellNilOrder fNilOrder;
};
