/*
 * Passes a registrator and a callback on to callback handles: Create stores the two weak
 * references, and each call of Handle hands the same pair to TVellCallbackHandle::Create, so it
 * can be called repeatedly.
 */
#include "TVellCallbackHandleCreator.h"

#include "TVellCallbackHandle.h"

Ref<YVellCallbackHandleCreator> TVellCallbackHandleCreator::Create(
    const Ref<YVellWeakReference>& aRegistrator, const Ref<YVellWeakReference>& aCallback)
{
    return Adopt(new TVellCallbackHandleCreator(aRegistrator, aCallback));
}

TVellCallbackHandleCreator::TVellCallbackHandleCreator(
    const Ref<YVellWeakReference>& aRegistrator, const Ref<YVellWeakReference>& aCallback)
    : fRegistrator(aRegistrator)
    , fCallback(aCallback)
{ }

Ref<YVellCallbackHandle> TVellCallbackHandleCreator::Handle() const
{
    return TVellCallbackHandle::Create(fRegistrator, fCallback);
}
