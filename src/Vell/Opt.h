#pragma once

#include "EException.h"

#include <QString>
#include <cstddef>
#include <type_traits>

// Reading the value of an empty optional.
class EOptionalError : public EException
{
public:
    using EException::EException;
    QString ClassName() const override { return QStringLiteral("EOptionalError"); }
};

// A plain value for Opt<T>; a literal 0 is a value too, not nil.
template <class U, class T>
concept OptValue = std::is_convertible_v<const U&, T> && !std::is_same_v<U, std::nullptr_t>;

// A value of type T or none. Assigning nullptr empties it; comparing with nullptr tells whether it is
// empty.
template <class T> class Opt
{
public:
    Opt() = default;
    Opt(std::nullptr_t) { }
    template <OptValue<T> U>
    Opt(const U& aValue)
        : fHasValue(true)
        , fValue(aValue)
    { }

    Opt& operator=(std::nullptr_t)
    {
        fHasValue = false;
        fValue = T();
        return *this;
    }
    template <OptValue<T> U> Opt& operator=(const U& aValue)
    {
        fHasValue = true;
        fValue = aValue;
        return *this;
    }

    bool HasValue() const { return fHasValue; }

    const T& Value() const
    {
        if (!fHasValue)
            throw EOptionalError(QStringLiteral("Optional value not HasValue."));
        return fValue;
    }

    T ValueOrDefault(const T& aDefault) const { return fHasValue ? fValue : aDefault; }

    // anEmptyText when empty, else aFormat of the value.
    template <class Format> QString ToString(Format aFormat, const QString& anEmptyText) const
    {
        return fHasValue ? aFormat(fValue) : anEmptyText;
    }

    friend bool operator==(const Opt& anOptional, std::nullptr_t) { return !anOptional.fHasValue; }

private:
    bool fHasValue = false;
    T fValue = T();
};
