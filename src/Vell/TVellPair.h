#pragma once

#include "TVellObject.h"
#include "YVellPair.h"

class TVellPair : public TVellObject, public virtual YVellPair
{
    VELL_CLASS(TVellPair)

public:
    // Neither aKey nor aValue may be nil.
    static Ref<YVellPair> Create(const Ref<YVellObject>& aKey, const Ref<YVellObject>& aValue);

    Ref<YVellObject> Key() const override;
    Ref<YVellObject> Value() const override;
    // The key's hash.
    TVellHash Hash() const override;
    // Another pair with an equal key and an equal value.
    bool IsEqual(const YVellObject* iOther) const override;
    // "key=value", each by its Info.
    QString Info() const override;

protected:
    TVellPair(const Ref<YVellObject>& aKey, const Ref<YVellObject>& aValue);

private:
    const Ref<YVellObject> fKey;
    const Ref<YVellObject> fValue;
};
