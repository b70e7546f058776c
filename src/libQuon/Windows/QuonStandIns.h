#pragma once

#include <windows.h>

#include <aclapi.h>
#include <shellapi.h>

// The system's calls whose effect Wine neither shows nor keeps: what the shell opens (and whether the
// user declined an elevation prompt), and the rights of a file. Each goes to the system's function by
// default; a test puts a stand-in of its own in its place, and nullptr restores the system's.

using TShellExecutor = BOOL (*)(SHELLEXECUTEINFOW* anInfo);
void SetShellExecutor(TShellExecutor anExecutor);
// anInfo handed to the executor; its answer, with the thread's last error set as ShellExecuteExW sets it.
BOOL ExecuteInShell(SHELLEXECUTEINFOW* anInfo);

using TSecuritySetter = DWORD (*)(LPWSTR aPath, SECURITY_INFORMATION anInfo, PACL aList);
void SetSecuritySetter(TSecuritySetter aSetter);
// SetNamedSecurityInfoW of a file's list of rights, through the setter: its error.
DWORD SetFileRights(LPWSTR aPath, SECURITY_INFORMATION anInfo, PACL aList);
