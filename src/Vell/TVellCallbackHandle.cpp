/*
 * Turns a pair of weak references into a withdrawal that can be repeated or come too late without
 * effect.
 */
#include "TVellCallbackHandle.h"

#include "Vell.h"

Ref<YVellCallbackHandle> TVellCallbackHandle::Create(
    const Ref<YVellWeakReference>& aRegistrator, const Ref<YVellWeakReference>& aCallback)
{
    return Adopt(new TVellCallbackHandle(aRegistrator, aCallback));
}

TVellCallbackHandle::TVellCallbackHandle(
    const Ref<YVellWeakReference>& aRegistrator, const Ref<YVellWeakReference>& aCallback)
    : fRegistrator(aRegistrator)
    , fCallback(aCallback)
{ }

TVellCallbackHandle::~TVellCallbackHandle()
{
    // The qualified name makes plain that this class's version runs, as virtual calls in a
    // destructor do not reach derived classes.
    TVellCallbackHandle::Unsubscribe();
}

void TVellCallbackHandle::Unsubscribe()
{
    // These strong references keep both objects alive until Unregister has returned.
    const Ref<YVellObject> registrator = StrongReferenceOf(fRegistrator);
    const Ref<YVellObject> callback = StrongReferenceOf(fCallback);
    if (registrator && callback)
        registrator->GetSupported<YVellCallbackRegistrator>()->Unregister(callback);
}
