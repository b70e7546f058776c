/*
 * Asks the system whether the standard streams are terminals and reads a line with the terminal's
 * echo switched off for that time.
 */
#include "CliTerminal.h"

#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

// Terminals take UTF-8 as it comes.
TCliTerminal::TCliTerminal() = default;

TCliTerminal::~TCliTerminal() = default;

void TCliTerminal::Restore() { }

bool IsStdinTerminal()
{
    return isatty(STDIN_FILENO) == 1;
}

bool IsStderrTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

std::optional<QString> ReadUnechoedLine()
{
    termios saved{};
    // Fails when standard input is no terminal; the line is then read with no settings changed or
    // restored.
    const bool quieted = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quieted) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    // Comes before the result is tested, so echo also returns at the end of the input.
    if (quieted)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (!read)
        return std::nullopt;
    return QString::fromStdString(line);
}
