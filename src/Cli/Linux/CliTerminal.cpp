#include "CliTerminal.h"

#include <termios.h>
#include <unistd.h>

// Terminals take UTF-8 as it comes.
void PrepareTerminal() { }

bool IsStdinTerminal()
{
    return isatty(STDIN_FILENO) == 1;
}

bool IsStderrTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

std::optional<QString> ReadUnechoed(const std::function<std::optional<QString>()>& aRead)
{
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return aRead();
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::optional<QString> line = aRead();
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    return line;
}
