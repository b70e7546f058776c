#pragma once

#include <QString>
#include <exception>
#include <typeinfo>

// What logs and reports say of a caught exception.

// The class name of the EException family, else the readable name of the exception's type.
QString ExceptionClassName(const std::exception& anException);
// The message of the EException family, else what() in the local 8-bit encoding.
QString ExceptionMessage(const std::exception& anException);
// "%s: %s" with the class name and the message.
QString ExceptionDescription(const std::exception& anException);
// The same of an exception object, "Non-standard exception: %s" with the type's name for anything
// else that was thrown. anException must not be empty.
QString ExceptionDescription(const std::exception_ptr& anException);
