/*
 * Wraps Qt's string converters as a fixed set of constants, each built on the first call of its
 * accessor. Each conversion makes its own converter, so no state carries over between calls.
 */
#include "TVellEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

TVellEncoding::TVellEncoding(QStringConverter::Encoding anEncoding, quint32 aCodePage, const QByteArray& aPreamble)
    : fEncoding(anEncoding)
    , fCodePage(aCodePage)
    , fPreamble(aPreamble)
{ }

const TVellEncoding* TVellEncoding::Utf8()
{
    static const TVellEncoding encoding(QStringConverter::Utf8, 65001, QByteArray("\xEF\xBB\xBF"));
    return &encoding;
}

const TVellEncoding* TVellEncoding::Utf16LE()
{
    static const TVellEncoding encoding(QStringConverter::Utf16LE, 1200, QByteArray("\xFF\xFE"));
    return &encoding;
}

const TVellEncoding* TVellEncoding::Utf16BE()
{
    static const TVellEncoding encoding(QStringConverter::Utf16BE, 1201, QByteArray("\xFE\xFF"));
    return &encoding;
}

const TVellEncoding* TVellEncoding::Utf32LE()
{
    // The length is given because the bytes contain zeros: read as a C string, this would stop
    // after FF FE, the UTF-16LE preamble.
    static const TVellEncoding encoding(QStringConverter::Utf32LE, 12000, QByteArray("\xFF\xFE\x00\x00", 4));
    return &encoding;
}

const TVellEncoding* TVellEncoding::Utf32BE()
{
    static const TVellEncoding encoding(QStringConverter::Utf32BE, 12001, QByteArray("\x00\x00\xFE\xFF", 4));
    return &encoding;
}

const TVellEncoding* TVellEncoding::Latin1()
{
    static const TVellEncoding encoding(QStringConverter::Latin1, 28591, QByteArray());
    return &encoding;
}

// No byte-order mark is written; a caller that wants one puts Preamble in front.
QByteArray TVellEncoding::Encode(const QString& aText) const
{
    QStringEncoder encoder(fEncoding, QStringConverter::Flag::Stateless);
    return encoder.encode(aText);
}

std::optional<QString> TVellEncoding::Decode(QByteArrayView aBytes) const
{
    // Stateless makes a sequence cut off at the end an error instead of waiting for more bytes.
    QStringDecoder decoder(fEncoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The conversion runs when the result is assigned to a QString, so hasError must be asked
    // afterwards.
    QString text = decoder.decode(aBytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
