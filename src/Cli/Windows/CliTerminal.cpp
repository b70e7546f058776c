#include "CliTerminal.h"

#include <cstdio>
#include <io.h>
#include <windows.h>

void PrepareTerminal()
{
    SetConsoleOutputCP(CP_UTF8);
}

bool IsStdinTerminal()
{
    return _isatty(_fileno(stdin)) != 0;
}

bool IsStderrTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

std::optional<QString> ReadUnechoed(const std::function<std::optional<QString>()>& aRead)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (!GetConsoleMode(input, &saved))
        return aRead();
    SetConsoleMode(input, saved & ~DWORD(ENABLE_ECHO_INPUT));
    std::optional<QString> line = aRead();
    SetConsoleMode(input, saved);
    return line;
}
