#pragma once

#include "EException.h"
#include "TVellFormatArgument.h"

#include <initializer_list>

// Base of the library's exceptions; the message is formatted with FormatWithObjects, so objects
// among the arguments appear by their Info.
class EVellException : public EException
{
public:
    explicit EVellException(const QString& aMessage);
    EVellException(const QString& aFormat, std::initializer_list<TVellFormatArgument> anArguments);
    QString ClassName() const override { return QStringLiteral("EVellException"); }
};

// Misuse and failed requests: lifetime errors, unsupported interfaces, frozen objects, index errors.
class EVellError : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("EVellError"); }
};

class EVellEncryptionError : public EVellError
{
public:
    using EVellError::EVellError;
    QString ClassName() const override { return QStringLiteral("EVellEncryptionError"); }
};

class EVellConversionError : public EVellError
{
public:
    using EVellError::EVellError;
    QString ClassName() const override { return QStringLiteral("EVellConversionError"); }
};
