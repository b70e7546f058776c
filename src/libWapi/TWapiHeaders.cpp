/*
 * Stores HTTP headers in a string dictionary that compares names without regard to case, so
 * "Range" and "range" are one entry. The factory sets this comparator and the implicit value,
 * while CreateSameClass takes both from its caller.
 */
#include "TWapiHeaders.h"

#include "TVellString.h"
#include "TVellStringComparator.h"

Ref<YWapiHeaders> TWapiHeaders::Create()
{
    // The empty text is the implicit value, so storing it removes the name.
    return Adopt(new TWapiHeaders(DefaultBucketCount, TVellString::Create(QString()),
        TVellStringComparator::CreateWithCompareMode(cmCaseInsensitive)));
}

Ref<TVellDictionary> TWapiHeaders::CreateSameClass(int aBucketCount, const Ref<YVellObject>& anImplicitValue,
    const Ref<YVellHashEqualityComparator>& aKeyComparator) const
{
    return Adopt(new TWapiHeaders(aBucketCount, anImplicitValue, aKeyComparator));
}

QString TWapiHeaders::Items(const QString& aName) const
{
    QString value;
    // A name without a header yields the implicit value, so the result is empty.
    TVellString::Unwrapped(GetValue(aName).Get(), value);
    return value;
}

void TWapiHeaders::SetItems(const QString& aName, const QString& aValue)
{
    SetValue(aName, TVellString::Wrap(aValue));
}

void TWapiHeaders::UpdateFrom(const Ref<YWapiHeaders>& aHeaders)
{
    VELL_ASSERT(aHeaders);
    const Ref<YVellPairEnumerator> pairs = aHeaders->PairEnumerator();
    QString name;
    QString value;
    // Values from aHeaders replace those of the same name; other headers here stay.
    while (pairs->Next(name, TVellString::Unwrapped, value, TVellString::Unwrapped))
        SetItems(name, value);
}

Ref<YVellCopyable> TWapiHeaders::Copy() const
{
    return DictionaryCopy().As<YVellCopyable>();
}
