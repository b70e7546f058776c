#pragma once

#include "TVellObject.h"
#include "YQuonCallCanceled.h"

class TQuonCallCanceled : public TVellObject, public virtual YQuonCallCanceled
{
    VELL_CLASS(TQuonCallCanceled)

public:
    // The one shared marker, made on first use.
    static Ref<YQuonCallCanceled> Shared();

protected:
    TQuonCallCanceled() = default;
};
