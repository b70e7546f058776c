#pragma once

#include "TVellObject.h"
#include "YVellString.h"

class TVellString : public TVellObject, public virtual YVellString, public virtual YVellCopyable
{
    VELL_CLASS(TVellString)

public:
    // aString must not be NullString.
    static Ref<YVellString> Create(const NullableString& aString);
    // nil for NullString.
    static Ref<YVellString> Wrap(const NullableString& aString);
    // The text of a boxed text, NullString for nil; the unwrapping method of enumerators.
    static void Unwrapped(const YVellObject* aWrapper, NullableString& rUnwrapped);

    NullableString Unwrap() const override;
    // Case-sensitive.
    TVellHash Hash() const override;
    TVellHash Hash(TVellStringCompareMode aCompareMode) const override;
    // Case-sensitive.
    bool IsEqual(const YVellObject* anOther) const override;
    bool IsEqual(const YVellObject* anOther, TVellStringCompareMode aCompareMode) const override;
    QString Info() const override;
    // Boxed values never change, so the copy is the object itself.
    Ref<YVellCopyable> Copy() const override;

protected:
    explicit TVellString(const NullableString& aString);

private:
    const NullableString fValue;
};
