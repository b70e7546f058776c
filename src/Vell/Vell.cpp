/*
 * Holds the library's common helpers: text formatting, names for addresses, functions on objects
 * that may be nil, scheduling of closures and the last stop for exceptions. For formatting,
 * FormatPlain parses the directives, FormatOne converts one argument and Padded applies the width.
 * HandleCurrentException finds out what is being thrown and passes it to HandleEscapedException,
 * which calls the installed handler. That handler is shared by all threads and guarded by
 * gHandlerLock.
 */
#include "Vell.h"

#include "TVellAsyncExecutor.h"
#include "TVellClosureTask.h"

#include <QLocale>
#include <QMutex>
#include <cstdio>
#include <vector>

namespace {

[[noreturn]] void RaiseFormatError(const QString& aFormat)
{
    throw EVellError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(aFormat));
}

// One "%[index:][-][width][.precision]type" directive of a format.
struct FormatSpec {
    // In index, width and precision, -1 means that the directive does not give the value.
    int index = -1;
    bool leftAligned = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

QString Padded(const QString& aText, const FormatSpec& aSpec)
{
    // Covers an absent width (-1) too. A width only pads and never cuts the text.
    if (aSpec.width <= aText.size())
        return aText;
    return aSpec.leftAligned ? aText.leftJustified(aSpec.width) : aText.rightJustified(aSpec.width);
}

QString WithMinimumDigits(QString aDigits, int aPrecision)
{
    // The sign is set aside so that the zeros go between it and the digits: "-5" with precision 3
    // becomes "-005". The precision counts digits only, and an absent one (-1) changes nothing.
    const bool negative = aDigits.startsWith(u'-');
    if (negative)
        aDigits.remove(0, 1);
    if (aPrecision > aDigits.size())
        aDigits = aDigits.rightJustified(aPrecision, u'0');
    return negative ? QLatin1Char('-') + aDigits : aDigits;
}

// Negative 32-bit values read as unsigned take their 32-bit two's complement, as on the platform.
quint64 AsUnsigned(const TVellFormatArgument& anArgument)
{
    const qint64 value = anArgument.Signed();
    // So -1 printed with "%x" gives FFFFFFFF, not sixteen digits. Values below INT32_MIN keep
    // their 64-bit form.
    if (anArgument.GetKind() == TVellFormatArgument::Kind::Signed && value < 0 && value >= INT32_MIN)
        return quint32(value);
    return anArgument.Unsigned();
}

QString FormatOne(const FormatSpec& aSpec, const TVellFormatArgument& anArgument, const QString& aFormat)
{
    using Kind = TVellFormatArgument::Kind;
    const Kind kind = anArgument.GetKind();
    const bool integral = kind == Kind::Signed || kind == Kind::Unsigned;
    // The type letter may have either case; "%x" and "%X" both give upper-case digits.
    switch (aSpec.type.toLower().unicode()) {
    case 'd':
        if (!integral)
            RaiseFormatError(aFormat);
        return kind == Kind::Signed ? WithMinimumDigits(QString::number(anArgument.Signed()), aSpec.precision)
                                    : WithMinimumDigits(QString::number(anArgument.Unsigned()), aSpec.precision);
    case 'u':
        if (!integral)
            RaiseFormatError(aFormat);
        return WithMinimumDigits(QString::number(AsUnsigned(anArgument)), aSpec.precision);
    case 'x':
        if (!integral)
            RaiseFormatError(aFormat);
        return WithMinimumDigits(QString::number(AsUnsigned(anArgument), 16).toUpper(), aSpec.precision);
    case 'p':
        if (kind != Kind::Pointer)
            RaiseFormatError(aFormat);
        // Padded with zeros to the full pointer size, 16 digits where pointers have 8 bytes; a
        // precision is ignored.
        return QString::number(anArgument.Unsigned(), 16).toUpper().rightJustified(int(sizeof(void*) * 2), u'0');
    case 'f':
    case 'e':
    case 'g':
    case 'n': {
        if (kind != Kind::Float)
            RaiseFormatError(aFormat);
        const char type = char(aSpec.type.toLower().unicode());
        // Without a precision, "g" takes 15 and the other three take 2.
        const int precision = aSpec.precision >= 0 ? aSpec.precision : (type == 'g' ? 15 : 2);
        if (type != 'n')
            return QString::number(anArgument.Float(), type, precision);
        // Only "n" follows the system locale; the other float types look the same everywhere.
        return QLocale::system().toString(anArgument.Float(), 'f', precision);
    }
    case 's':
        if (kind != Kind::Text && kind != Kind::Object)
            RaiseFormatError(aFormat);
        // For text the precision is a maximum length: "%.3s" turns "Error" into "Err". Padding
        // comes afterwards, so "%5.3s" gives two blanks and "Err".
        return aSpec.precision >= 0 ? anArgument.Text().left(aSpec.precision) : anArgument.Text();
    default:
        RaiseFormatError(aFormat);
    }
}

// Gives -1 and leaves rPosition alone when no digit is there, so that a missing number differs
// from 0.
int ReadNumber(const QString& aFormat, qsizetype& rPosition)
{
    int number = -1;
    while (rPosition < aFormat.size() && aFormat[rPosition].isDigit()) {
        number = qMax(number, 0) * 10 + aFormat[rPosition].digitValue();
        ++rPosition;
    }
    return number;
}

QString FormatPlain(const QString& aFormat, const std::vector<TVellFormatArgument>& anArguments)
{
    QString result;
    qsizetype next = 0; // the argument a directive without index takes
    qsizetype i = 0;
    while (i < aFormat.size()) {
        const QChar c = aFormat[i++];
        if (c != u'%') {
            result += c;
            continue;
        }
        if (i < aFormat.size() && aFormat[i] == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        FormatSpec spec;
        qsizetype position = i;
        // Leading digits may be an index or a width, and only a following ":" tells. They are
        // therefore read at a scratch position: "%2:5d" has index 2 and width 5, while for "%5d" i
        // stays put and the 5 is read again as the width.
        int number = ReadNumber(aFormat, position);
        if (number >= 0 && position < aFormat.size() && aFormat[position] == u':') {
            spec.index = number;
            i = position + 1;
        }
        if (i < aFormat.size() && aFormat[i] == u'-') {
            spec.leftAligned = true;
            ++i;
        }
        spec.width = ReadNumber(aFormat, i);
        if (i < aFormat.size() && aFormat[i] == u'.') {
            ++i;
            // A point without digits means precision 0.
            spec.precision = qMax(ReadNumber(aFormat, i), 0);
        }
        // The text ended inside a directive, as in "100%" or "%5".
        if (i >= aFormat.size())
            RaiseFormatError(aFormat);
        spec.type = aFormat[i++];
        // An index also moves the running position, so directives after it go on from there: "%1:s
        // %s" takes arguments 1 and 2, counted from 0.
        if (spec.index >= 0)
            next = spec.index;
        if (next >= qsizetype(anArguments.size()))
            throw EVellError(QStringLiteral("No argument for format '%1'").arg(aFormat));
        result += Padded(FormatOne(spec, anArguments[size_t(next++)], aFormat), spec);
    }
    return result;
}

// The 32 beginnings and 8 endings cover all values of a byte, five bits for the first and three
// for the second. Reordering either table changes every name built from it.
const char* const kConsonants[32] = {"p", "sm", "c", "m", "dr", "s", "fl", "t", "gr", "v", "hr", "j", "f", "tr", "l",
    "d", "ml", "n", "b", "pr", "q", "r", "pl", "g", "k", "h", "vr", "w", "sl", "x", "z", "bl"};
const char* const kVowels[8] = {"a", "en", "i", "an", "e", "o", "u", "y"};

QMutex gHandlerLock;
TVellExceptionHandler gHandler;

} // namespace

QString FormatWithObjects(const QString& aFormat, std::initializer_list<TVellFormatArgument> anArguments)
{
    const std::vector<TVellFormatArgument> arguments(anArguments);
    bool hasObjects = false;
    for (const TVellFormatArgument& argument : arguments)
        hasObjects = hasObjects || argument.GetKind() == TVellFormatArgument::Kind::Object;
    // Without an object argument "%o" stays in the format, and FormatOne raises for it.
    if (!hasObjects)
        return FormatPlain(aFormat, arguments);
    QString format = aFormat;
    return FormatPlain(format.replace(QStringLiteral("%o"), QStringLiteral("%s")), arguments);
}

QString IdentityIdentifierOf(quint32 anAddress)
{
    const quint32 low = anAddress & 0xFFFF;
    // Only rearranges the low 16 bits, losing none. Bits 3 to 10 become the lowest byte, so
    // objects 8 bytes apart differ in the first syllable.
    const quint32 permuted
        = ((low >> 3) & 0xFF) | ((low & 1) << 8) | (((low >> 11) & 3) << 9) | (((low >> 1) & 3) << 11) | (low & 0xE000);
    const quint32 bytes = permuted | (anAddress & 0xFFFF0000);
    QString result;
    for (int i = 0; i < 4; ++i) {
        // Takes the lowest byte first. Address 8 becomes the bytes 1, 0, 0, 0 and so "PenpaPapa".
        const quint32 byte = (bytes >> (8 * i)) & 0xFF;
        QString syllable = QString::fromLatin1(kConsonants[byte >> 3]) + QString::fromLatin1(kVowels[byte & 7]);
        if (i % 2 == 0)
            syllable[0] = syllable[0].toUpper();
        result += syllable;
    }
    return result;
}

QString IdentityIdentifierOf(const void* anAddress)
{
    if (!anAddress)
        return QStringLiteral("nil");
    // Widened to 64 bits first, so that the shift by 32 is also defined where pointers have 32
    // bits.
    const quint64 address = quintptr(anAddress);
    return IdentityIdentifierOf(quint32(address ^ (address >> 32)));
}

bool ObjectsEqual(const YVellObject* a, const YVellObject* b)
{
    // Equality is decided by a alone; b is not asked.
    return a ? a->IsEqual(b) : b == nullptr;
}

Ref<YVellCopyable> CopyOf(const YVellObject* x)
{
    if (!x)
        return nullptr;
    Ref<YVellCopyable> copy = x->GetSupported<YVellCopyable>()->Copy();
    VELL_ASSERT(copy);
    return copy;
}

Ref<YVellWeakReference> WeakReferenceOf(const YVellObject* x)
{
    return x ? x->WeakReference() : nullptr;
}

Ref<YVellObject> StrongReferenceOf(const Ref<YVellWeakReference>& w)
{
    // Nil can mean that there was no weak reference or that its target is gone.
    return w ? w->StrongReference() : nullptr;
}

void RaiseNotSupporting(const QString& aClassName, const char* anInterfaceGuid)
{
    throw EVellError(
        "Object of class %s is not supporting interface %s.", {aClassName, QString::fromLatin1(anInterfaceGuid)});
}

void RaiseNotHiding(const char* aRequestedClassName, const QString& anActualClassName)
{
    throw EVellError("Interface is not hidding object %s but object %s.",
        {QString::fromLatin1(aRequestedClassName), anActualClassName});
}

Ref<YVellCallbackHandleCreator> ScheduleClosure(const QString& aName, TVellReferenceToProcedure aClosure)
{
    return TVellAsyncExecutor::Global()->Enqueue(TVellClosureTask::Create(aName, std::move(aClosure)));
}

void SetEscapedExceptionHandler(TVellExceptionHandler aHandler)
{
    QMutexLocker lock(&gHandlerLock);
    gHandler = std::move(aHandler);
}

void HandleEscapedException(const std::exception& anException) noexcept
{
    // The function is noexcept, so an exception leaving the handler would end the program; it is
    // reported and dropped instead.
    try {
        TVellExceptionHandler handler;
        {
            // The handler is copied under the lock but called outside it. It may thus install
            // another handler without a deadlock, and stays alive if it is replaced while running.
            QMutexLocker lock(&gHandlerLock);
            handler = gHandler;
        }
        if (handler)
            handler(anException);
        else
            std::fprintf(stderr, "Unhandled exception: %s\n", anException.what());
    } catch (...) {
        std::fprintf(stderr, "The exception handler failed while handling: %s\n", anException.what());
    }
}

void HandleCurrentException() noexcept
{
    try {
        // Throws the current exception again so that its type can be caught below. With no
        // exception being handled, this ends the program.
        throw;
    } catch (const std::exception& exception) {
        HandleEscapedException(exception);
    } catch (...) {
        HandleEscapedException(EException(QStringLiteral("Unknown exception")));
    }
}

QString LogLevelName(TVellLogLevel aLevel)
{
    static const char* const names[] = {"Error", "Warning", "Notice", "Info", "Progress", "Debug", "Trace"};
    // The names must stay in the order of TVellLogLevel, whose values index them without a range
    // check.
    return QString::fromLatin1(names[aLevel]);
}
