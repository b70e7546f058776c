#include "TestPlatform.h"

#ifdef _WIN32
#include <windows.h>
#endif

bool RunningUnderWine()
{
#ifdef _WIN32
    // Wine's ntdll has an export of its own that Windows' has not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}
