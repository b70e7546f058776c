#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The platform's base exception: a message and the class name that reports show. The library's own
// family (EVellException) derives from it, and so do the few platform errors the system raises
// (assertion failures, empty optionals, conversions of text).
class EException : public std::exception
{
public:
    explicit EException(const QString& aMessage);

    const QString& Message() const noexcept { return fMessage; }
    virtual QString ClassName() const { return QStringLiteral("EException"); }
    const char* what() const noexcept override { return fWhat.constData(); }

private:
    QString fMessage;
    QByteArray fWhat;
};

// A violated precondition or an impossible state; the message names the source file and line.
class EAssertionFailed : public EException
{
public:
    using EException::EException;
    QString ClassName() const override { return QStringLiteral("EAssertionFailed"); }
};

// Text that cannot be converted to the value asked for.
class EConvertError : public EException
{
public:
    using EException::EException;
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

[[noreturn]] void VellAssertionFailure(const QString& aMessage, const char* aFile, int aLine);

// Checks a contract in every build; a failure throws EAssertionFailed naming file and line.
#define VELL_ASSERT(aCondition)                                                                                        \
    do {                                                                                                               \
        if (!(aCondition))                                                                                             \
            ::VellAssertionFailure(QStringLiteral("Assertion failure"), __FILE__, __LINE__);                           \
    } while (false)

// The same with a message of its own, built only when the check fails.
#define VELL_ASSERT_MSG(aCondition, aMessage)                                                                          \
    do {                                                                                                               \
        if (!(aCondition))                                                                                             \
            ::VellAssertionFailure((aMessage), __FILE__, __LINE__);                                                    \
    } while (false)
