#include "TQuonCallCanceled.h"

#include "Vell.h"

Ref<YQuonCallCanceled> TQuonCallCanceled::Shared()
{
    static TVellSingleton<YQuonCallCanceled> slot;
    return slot.Get([] { return Ref<YVellObject>(Adopt(new TQuonCallCanceled())); });
}
