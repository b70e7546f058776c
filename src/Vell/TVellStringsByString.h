/*
 * Declares a map from text to text that can also fill in templates. Storage and key lookup belong
 * to TVellDictionaryByString; this class adds the boxing of values and copies typed as string
 * maps. How keys compare is settled at creation, since no method here changes it.
 */
#pragma once

#include "TVellDictionaryByString.h"
#include "YVellStringsByString.h"

class TVellStringsByString : public TVellDictionaryByString,
                             public virtual YVellStringsByString,
                             public virtual YVellCopyable
{
    VELL_CLASS(TVellStringsByString)

public:
    // Keys compared under aKeyCompareMode; nil implicit value.
    static Ref<YVellStringsByString> CreateWithKeyCompareMode(TVellStringCompareMode aKeyCompareMode);
    // Case-sensitive keys; the implicit value boxed (NullString gives nil).
    static Ref<YVellStringsByString> CreateWithImplicitValue(const NullableString& anImplicitValue);
    // Sets both at once; NullString gives a nil implicit value here too.
    static Ref<YVellStringsByString> Create(
        TVellStringCompareMode aKeyCompareMode, const NullableString& anImplicitValue);

    NullableString Items(const NullableString& iKey) const override;
    // A doubled prefix or postfix stands for the character itself, and an unclosed prefix cuts the
    // result off at that point.
    QString Complete(const QString& aTemplate, QChar aKeyPrefix, QChar aKeyPostfix) const override;
    Ref<YVellStringsByString> MutableCopy() const override;
    Ref<YVellImmutableStringsByString> FrozenCopy() const override;
    Ref<YVellStringsByString> EmptyCopy() const override;

    // NullString as iValue is handed on as nil.
    void SetItems(const NullableString& iKey, const NullableString& iValue) override;
    Ref<YVellImmutableStringsByString> Freeze() override;

    // This map when frozen, else a deep copy.
    Ref<YVellCopyable> Copy() const override;

protected:
    using TVellDictionaryByString::TVellDictionaryByString;
    // Takes the implicit value and the comparator besides the size, because both are given to a
    // map at construction.
    Ref<TVellDictionary> CreateSameClass(int aBucketCount, const Ref<YVellObject>& anImplicitValue,
        const Ref<YVellHashEqualityComparator>& aKeyComparator) const override;
};
