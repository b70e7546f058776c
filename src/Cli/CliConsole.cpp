/*
 * Passes bytes to the standard streams, with a flush after each write, and reads a password line
 * either from a terminal without echo or from redirected input.
 */
#include "CliConsole.h"

#include "CliTerminal.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Write(std::FILE* aStream, const QByteArray& aBytes)
{
    std::fwrite(aBytes.constData(), 1, size_t(aBytes.size()), aStream);
    std::fflush(aStream);
}

std::optional<QString> ReadLine()
{
    std::string line;
    // An empty line is not the end of the input: it gives an empty string.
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

std::optional<QString> ReadSecretLine(QStringView aPrompt)
{
    if (!IsStdinTerminal())
        return ReadLine();
    // Standard error keeps the prompt out of redirected output.
    WriteToStderr(aPrompt.toString());
    const std::optional<QString> line = ReadUnechoedLine();
    // The Enter that ended the line was not echoed either.
    WriteToStderr(QStringLiteral("\n"));
    return line;
}
