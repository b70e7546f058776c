#include "CliTerminal.h"

#include <cstdio>
#include <io.h>
#include <windows.h>

namespace {

// The console's output code page before the client set its own; 0 once it is back.
UINT gSavedOutputCodePage = 0;

} // namespace

TCliTerminal::TCliTerminal()
{
    const UINT saved = GetConsoleOutputCP();
    if (saved != 0 && saved != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        gSavedOutputCodePage = saved;
}

TCliTerminal::~TCliTerminal()
{
    Restore();
}

void TCliTerminal::Restore()
{
    if (const UINT saved = gSavedOutputCodePage) {
        gSavedOutputCodePage = 0;
        SetConsoleOutputCP(saved);
    }
}

bool IsStdinTerminal()
{
    return _isatty(_fileno(stdin)) != 0;
}

bool IsStderrTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

// Read as UTF-16 from the console itself: its bytes would be in the console's input code page.
std::optional<QString> ReadUnechoedLine()
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (!GetConsoleMode(input, &saved))
        return std::nullopt;
    SetConsoleMode(input, (saved | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~DWORD(ENABLE_ECHO_INPUT));
    QString line;
    bool ended = false;
    wchar_t buffer[256];
    DWORD count = 0;
    while (!ended && ReadConsoleW(input, buffer, DWORD(std::size(buffer)), &count, nullptr) && count > 0) {
        for (DWORD index = 0; index < count && !ended; ++index) {
            if (buffer[index] == L'\n')
                ended = true;
            else if (buffer[index] != L'\r')
                line.append(QChar(buffer[index]));
        }
    }
    SetConsoleMode(input, saved);
    SecureZeroMemory(buffer, sizeof(buffer));
    if (!ended && line.isEmpty())
        return std::nullopt;
    return line;
}
