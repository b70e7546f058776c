/*
 * Turns a caught exception into text for logs. The EException family supplies its own class name
 * and message through a dynamic_cast; other standard exceptions fall back on run-time type
 * information and what(). An exception_ptr is rethrown locally, which is the way to get at its
 * type, and then joins the same path.
 */
#include "ExceptionDescription.h"

#include "EException.h"
#include "Vell.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace {

// The readable name of a type ("std::bad_alloc"); the compiler's own name when it cannot be read.
QString TypeName(const std::type_info& aType)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must go to free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : aType.name());
}

} // namespace

QString ExceptionClassName(const std::exception& anException)
{
    if (const auto* own = dynamic_cast<const EException*>(&anException))
        return own->ClassName();
    // typeid of a reference to a polymorphic object gives the dynamic type, so a std::bad_alloc is
    // not reported as std::exception.
    return TypeName(typeid(anException));
}

QString ExceptionMessage(const std::exception& anException)
{
    if (const auto* own = dynamic_cast<const EException*>(&anException))
        return own->Message();
    return QString::fromLocal8Bit(anException.what());
}

QString ExceptionDescription(const std::exception& anException)
{
    return FormatWithObjects(
        QStringLiteral("%s: %s"), {ExceptionClassName(anException), ExceptionMessage(anException)});
}

QString ExceptionDescription(const std::exception_ptr& anException)
{
    VELL_ASSERT(anException);
    try {
        std::rethrow_exception(anException);
    } catch (const std::exception& exception) {
        return ExceptionDescription(exception);
    } catch (...) {
        // Valid only inside a handler, while the rethrown object is still the current exception.
        const std::type_info* type = abi::__cxa_current_exception_type();
        return FormatWithObjects(
            QStringLiteral("Non-standard exception: %s"), {type ? TypeName(*type) : QStringLiteral("unknown")});
    }
}
