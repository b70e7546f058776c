#pragma once

#include "TVellObject.h"
#include "YVellCallbackRegistrator.h"

// Withdraws one registered callback from its registrator; both are referred to weakly, so the handle
// keeps neither alive. Destroying the handle unsubscribes.
class TVellCallbackHandle : public TVellObject, public virtual YVellCallbackHandle
{
    VELL_CLASS(TVellCallbackHandle)

public:
    static Ref<YVellCallbackHandle> Create(
        const Ref<YVellWeakReference>& aRegistrator, const Ref<YVellWeakReference>& aCallback);

    // Unregisters the callback when both it and the registrator still live; otherwise the callback
    // has already run or its registrator is gone, and there is nothing to withdraw.
    void Unsubscribe() override;

protected:
    TVellCallbackHandle(const Ref<YVellWeakReference>& aRegistrator, const Ref<YVellWeakReference>& aCallback);
    ~TVellCallbackHandle() override;

private:
    Ref<YVellWeakReference> fRegistrator;
    Ref<YVellWeakReference> fCallback;
};
