#pragma once

#include "YVellObject.h"

// Decides whether two objects are equal (searching lists, keys of dictionaries).
class YVellEqualityComparator : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{AE2FDB30-02C5-4EBE-8310-89BC677E4646}";

    virtual bool AreEqual(const YVellObject* aFirst, const YVellObject* aSecond) const = 0;
};

// An equality comparator that also hashes: objects it calls equal hash alike.
class YVellHashEqualityComparator : public virtual YVellEqualityComparator
{
public:
    static constexpr const char* Guid = "{EA275DCA-ADD7-44AD-8964-688BE9EDD3D5}";

    virtual TVellHash HashOf(const YVellObject* anObject) const = 0;
};

// Orders two objects for sorting: negative, zero or positive.
class YVellOrderComparator : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{4DBE8816-412F-4D1B-8867-366ABA4F0755}";

    virtual int Compare(const YVellObject* aFirst, const YVellObject* aSecond) const = 0;
};
