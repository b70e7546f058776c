#pragma once

#include "YVellObject.h"

#include <QString>
#include <type_traits>

class QObject;

// One argument of FormatWithObjects: a number, a text, a pointer or an object. Objects are turned
// into text when the argument is made (their Info; "nil" for none).
class TVellFormatArgument
{
public:
    enum class Kind { Signed, Unsigned, Float, Text, Pointer, Object };

    template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
    TVellFormatArgument(I aValue)
        : fKind(std::is_signed_v<I> ? Kind::Signed : Kind::Unsigned)
        , fSigned(qint64(aValue))
        , fUnsigned(quint64(aValue))
    { }
    TVellFormatArgument(double aValue)
        : fKind(Kind::Float)
        , fFloat(aValue)
    { }
    TVellFormatArgument(const QString& aText)
        : fKind(Kind::Text)
        , fText(aText)
    { }
    TVellFormatArgument(const char* aText)
        : fKind(Kind::Text)
        , fText(QString::fromUtf8(aText))
    { }
    TVellFormatArgument(const void* aPointer)
        : fKind(Kind::Pointer)
        , fUnsigned(quintptr(aPointer))
    { }
    TVellFormatArgument(std::nullptr_t)
        : fKind(Kind::Object)
        , fText(QStringLiteral("nil"))
    { }
    TVellFormatArgument(const YVellObject* anObject);
    TVellFormatArgument(const QObject* aComponent);

    template <class T>
    TVellFormatArgument(const Ref<T>& anObject)
        : TVellFormatArgument(static_cast<const YVellObject*>(anObject.Get()))
    { }

    Kind GetKind() const { return fKind; }
    qint64 Signed() const { return fSigned; }
    quint64 Unsigned() const { return fUnsigned; }
    double Float() const { return fFloat; }
    // The text of a text argument, or the text an object argument was turned into.
    const QString& Text() const { return fText; }

private:
    Kind fKind;
    qint64 fSigned = 0;
    quint64 fUnsigned = 0;
    double fFloat = 0;
    QString fText;
};
