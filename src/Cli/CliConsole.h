#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Standard input, output and error of the command-line client. Texts are written as UTF-8.

void WriteToStdout(const QString& aText);
void WriteToStdout(const QByteArray& aBytes);
void WriteToStderr(const QString& aText);

// The next line of standard input without its line end; nothing at the end of the input. From a
// terminal, aPrompt goes to standard error first and the typed text is not echoed.
std::optional<QString> ReadSecretLine(QStringView aPrompt);
