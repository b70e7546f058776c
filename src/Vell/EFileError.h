#pragma once

#include "EException.h"

class QFileDevice;

// A file that cannot be created, opened, read, written or renamed: the platform's file error. The
// message names the file and ends with the reason the system gave.
class EFileError : public EException
{
public:
    using EException::EException;
    // aMessage followed by aReason.
    EFileError(const QString& aMessage, const QString& aReason);
    QString ClassName() const override { return QStringLiteral("EFileError"); }

    // The system's reason on its own, as the user may be told it; empty when the error was raised
    // with a message alone.
    const QString& Reason() const noexcept { return fReason; }

    static EFileError CannotCreate(const QFileDevice& aFile);
    static EFileError CannotOpen(const QFileDevice& aFile);
    static EFileError CannotRead(const QFileDevice& aFile);
    static EFileError CannotWrite(const QFileDevice& aFile);

private:
    QString fReason;
};
