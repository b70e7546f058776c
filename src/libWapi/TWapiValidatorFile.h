#pragma once

#include <QString>

// The validator of the answer that began a resumable body file, kept beside it in
// "<body file path>.validator", owner-only and never reached through a symbolic link.
class TWapiValidatorFile
{
public:
    static QString PathOf(const QString& aBodyFilePath);
    // Empty when there is none. Anything but a regular file there raises EBodyFileError.
    static QString Read(const QString& aBodyFilePath);
    // An empty aValidator removes the file.
    static void Write(const QString& aBodyFilePath, const QString& aValidator);
    static void Remove(const QString& aBodyFilePath);
};
