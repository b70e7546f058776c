#pragma once

#include <QString>
#include <optional>

// The terminal of the command-line client, as each platform has it.

// Makes the terminal show the UTF-8 that the client writes, for as long as it lives; the terminal is
// as it was again when it goes. One for the process's life.
class TCliTerminal
{
public:
    TCliTerminal();
    ~TCliTerminal();
    TCliTerminal(const TCliTerminal&) = delete;
    TCliTerminal& operator=(const TCliTerminal&) = delete;
    // Puts the terminal back as it was, also where the process ends without unwinding.
    static void Restore();
};

bool IsStdinTerminal();
bool IsStderrTerminal();
// The next line typed at the terminal, without its line end and not echoed, as the user typed it
// whatever the terminal's encoding; nothing at the end of the input.
std::optional<QString> ReadUnechoedLine();
