/*
 * Two process-wide atomic pointers decide at each call whether a request goes to an installed
 * function or to Windows.
 */
#include "QuonStandIns.h"

#include <atomic>

namespace {

std::atomic<TShellExecutor> gExecutor = nullptr;
std::atomic<TSecuritySetter> gSecuritySetter = nullptr;

} // namespace

void SetShellExecutor(TShellExecutor anExecutor)
{
    gExecutor = anExecutor;
}

BOOL ExecuteInShell(SHELLEXECUTEINFOW* anInfo)
{
    // Loaded once, so a concurrent reset to nullptr cannot slip between the test and the call.
    const TShellExecutor executor = gExecutor;
    return executor ? executor(anInfo) : ShellExecuteExW(anInfo);
}

void SetSecuritySetter(TSecuritySetter aSetter)
{
    gSecuritySetter = aSetter;
}

DWORD SetFileRights(LPWSTR aPath, SECURITY_INFORMATION anInfo, PACL aList)
{
    const TSecuritySetter setter = gSecuritySetter;
    // Owner, group and SACL go as null, so anInfo should select only the DACL.
    return setter ? setter(aPath, anInfo, aList)
                  : SetNamedSecurityInfoW(aPath, SE_FILE_OBJECT, anInfo, nullptr, nullptr, aList, nullptr);
}
