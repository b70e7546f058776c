#pragma once

#include "TVellObject.h"

// The one weak reference of an object; reset when the target starts being destroyed. Not
// synchronised: resolve it only on the thread that may destroy the target.
class TVellWeakReference : public TVellObject, public virtual YVellWeakReference
{
    VELL_CLASS(TVellWeakReference)

public:
    static Ref<TVellWeakReference> Create(const TVellObject* aTarget);

    bool Exists() const override;
    Ref<YVellObject> StrongReference() const override;
    void Reset() override;

    QString Info() const override;
    bool IsEqual(const YVellObject* iOther) const override;
    TVellHash Hash() const override;

protected:
    explicit TVellWeakReference(const TVellObject* aTarget);

private:
    const TVellObject* fTarget;
};
