#include "Vell.h"

#include <windows.h>

namespace {

// Static objects are made by the process's first thread, the one that runs the application.
const DWORD gMainThreadId = GetCurrentThreadId();

} // namespace

quint32 CurrentThreadId()
{
    return quint32(GetCurrentThreadId());
}

quint32 MainThreadId()
{
    return quint32(gMainThreadId);
}
