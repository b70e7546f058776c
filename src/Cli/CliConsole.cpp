#include "CliConsole.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

void Write(std::FILE* aStream, const QByteArray& aBytes)
{
    std::fwrite(aBytes.constData(), 1, size_t(aBytes.size()), aStream);
    std::fflush(aStream);
}

// Turns the terminal's echo off for its lifetime.
class TEchoOff
{
public:
    TEchoOff()
    {
        fActive = tcgetattr(STDIN_FILENO, &fSaved) == 0;
        if (!fActive)
            return;
        termios quiet = fSaved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~TEchoOff()
    {
        if (fActive)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &fSaved);
    }
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;

private:
    termios fSaved{};
    bool fActive = false;
};

std::optional<QString> ReadLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

} // namespace

void WriteToStdout(const QString& aText)
{
    Write(stdout, aText.toUtf8());
}

void WriteToStdout(const QByteArray& aBytes)
{
    Write(stdout, aBytes);
}

void WriteToStderr(const QString& aText)
{
    Write(stderr, aText.toUtf8());
}

bool IsStderrTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

std::optional<QString> ReadSecretLine(QStringView aPrompt)
{
    if (isatty(STDIN_FILENO) != 1)
        return ReadLine();
    WriteToStderr(aPrompt.toString());
    std::optional<QString> line;
    {
        const TEchoOff echoOff;
        line = ReadLine();
    }
    // The Enter that ended the line was not echoed either.
    WriteToStderr(QStringLiteral("\n"));
    return line;
}
