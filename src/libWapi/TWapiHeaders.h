/*
 * Declares a copyable set of HTTP headers, built on a string-keyed dictionary and used through the
 * YWapiHeaders interface.
 */
#pragma once

#include "TVellDictionaryByString.h"
#include "YWapiHeaders.h"

class TWapiHeaders : public TVellDictionaryByString, public virtual YWapiHeaders, public virtual YVellCopyable
{
    VELL_CLASS(TWapiHeaders)

public:
    static Ref<YWapiHeaders> Create();

    QString Items(const QString& aName) const override;
    void SetItems(const QString& aName, const QString& aValue) override;
    void UpdateFrom(const Ref<YWapiHeaders>& aHeaders) override;

    // An independent set with the same headers.
    Ref<YVellCopyable> Copy() const override;

protected:
    using TVellDictionaryByString::TVellDictionaryByString;

    // Makes dictionaries created through the base class header sets too, with the comparator and
    // implicit value they are given.
    Ref<TVellDictionary> CreateSameClass(int aBucketCount, const Ref<YVellObject>& anImplicitValue,
        const Ref<YVellHashEqualityComparator>& aKeyComparator) const override;
};
