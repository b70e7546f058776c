#pragma once

#include <QString>
#include <functional>
#include <optional>

// The terminal of the command-line client, as each platform has it.

// Makes the terminal show the UTF-8 that the client writes.
void PrepareTerminal();
bool IsStdinTerminal();
bool IsStderrTerminal();
// What aRead reads from the terminal while it does not echo the typed text.
std::optional<QString> ReadUnechoed(const std::function<std::optional<QString>()>& aRead);
