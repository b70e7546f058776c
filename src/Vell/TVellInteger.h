#pragma once

#include "TVellObject.h"
#include "YVellInteger.h"

class TVellInteger : public TVellObject, public virtual YVellInteger, public virtual YVellCopyable
{
    VELL_CLASS(TVellInteger)

public:
    // anInteger must not be NullInteger.
    static Ref<YVellInteger> Create(NullableInteger anInteger);
    // nil for NullInteger.
    static Ref<YVellInteger> Wrap(NullableInteger anInteger);
    // The value of a boxed integer, NullInteger for nil; the unwrapping method of enumerators.
    static void Unwrapped(const YVellObject* aWrapper, NullableInteger& rUnwrapped);

    NullableInteger Unwrap() const override;
    TVellHash Hash() const override;
    bool IsEqual(const YVellObject* anOther) const override;
    QString Info() const override;
    // Boxed values never change, so the copy is the object itself.
    Ref<YVellCopyable> Copy() const override;

protected:
    explicit TVellInteger(NullableInteger anInteger);

private:
    const NullableInteger fValue;
};
