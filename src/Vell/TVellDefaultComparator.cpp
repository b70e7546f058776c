/*
 * Compares and hashes objects through their own methods, using one instance that gShared builds on
 * first use; nil is caught before Hash could be called on it.
 */
#include "TVellDefaultComparator.h"

#include "Vell.h"

namespace {

TVellSingleton<YVellHashEqualityComparator> gShared;

} // namespace

Ref<YVellHashEqualityComparator> TVellDefaultComparator::Shared()
{
    return gShared.Get([] { return Adopt(new TVellDefaultComparator()); });
}

bool TVellDefaultComparator::AreEqual(const YVellObject* aFirst, const YVellObject* aSecond) const
{
    return ObjectsEqual(aFirst, aSecond);
}

TVellHash TVellDefaultComparator::HashOf(const YVellObject* anObject) const
{
    return anObject ? anObject->Hash() : 0;
}
