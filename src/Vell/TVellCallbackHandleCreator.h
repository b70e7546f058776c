#pragma once

#include "TVellObject.h"
#include "YVellCallbackRegistrator.h"

// Makes handles for one registered callback. Holds the registrator and the callback weakly and
// withdraws nothing itself.
class TVellCallbackHandleCreator : public TVellObject, public virtual YVellCallbackHandleCreator
{
    VELL_CLASS(TVellCallbackHandleCreator)

public:
    static Ref<YVellCallbackHandleCreator> Create(
        const Ref<YVellWeakReference>& aRegistrator, const Ref<YVellWeakReference>& aCallback);

    Ref<YVellCallbackHandle> Handle() const override;

protected:
    TVellCallbackHandleCreator(const Ref<YVellWeakReference>& aRegistrator, const Ref<YVellWeakReference>& aCallback);

private:
    Ref<YVellWeakReference> fRegistrator;
    Ref<YVellWeakReference> fCallback;
};
