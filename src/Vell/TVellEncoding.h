#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <optional>

// A text encoding of the platform with its code page number and its preamble (byte-order mark).
// The encodings are shared constants; a missing one is a null pointer.
class TVellEncoding
{
public:
    static const TVellEncoding* Utf8(); // 65001, EF BB BF
    static const TVellEncoding* Utf16LE(); // 1200, FF FE
    static const TVellEncoding* Utf16BE(); // 1201, FE FF
    static const TVellEncoding* Utf32LE(); // 12000, FF FE 00 00
    static const TVellEncoding* Utf32BE(); // 12001, 00 00 FE FF
    static const TVellEncoding* Latin1(); // 28591, no preamble

    quint32 CodePage() const { return fCodePage; }
    const QByteArray& Preamble() const { return fPreamble; }

    // Characters the encoding cannot represent become replacement characters.
    QByteArray Encode(const QString& aText) const;
    // Nothing when the bytes are not valid in the encoding. A leading U+FEFF is kept as a character.
    std::optional<QString> Decode(QByteArrayView aBytes) const;

private:
    TVellEncoding(QStringConverter::Encoding anEncoding, quint32 aCodePage, const QByteArray& aPreamble);

    QStringConverter::Encoding fEncoding;
    quint32 fCodePage;
    QByteArray fPreamble;
};
