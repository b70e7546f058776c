#pragma once

#include "EException.h"

class QFileDevice;

// A file that cannot be created, opened, read or written: the platform's file error. The message
// names the file and the reason the system gave.
class EFileError : public EException
{
public:
    using EException::EException;
    QString ClassName() const override { return QStringLiteral("EFileError"); }

    static EFileError CannotCreate(const QFileDevice& aFile);
    static EFileError CannotOpen(const QFileDevice& aFile);
    static EFileError CannotRead(const QFileDevice& aFile);
    static EFileError CannotWrite(const QFileDevice& aFile);
};
