#pragma once

#include <QString>
#include <string>

// aPath as the file functions of Windows take it at any length: backslashes, and an absolute path in
// the long form (\\?\C:\… or \\?\UNC\server\share\…), which has no limit of 260 characters. A
// relative path only gets backslashes. Not for the shell, which takes no long form.
std::wstring NativePath(const QString& aPath);
