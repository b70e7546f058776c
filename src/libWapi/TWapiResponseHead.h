#pragma once

#include "YWapiHeaders.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The bytes of a partial answer, "bytes <First>-<Last>/<Total>"; Total is -1 for "*".
struct TWapiContentRange {
    qint64 First = 0;
    qint64 Last = 0;
    qint64 Total = -1;
};

// The head of one answer: its status line and header lines, and the values read from them.
struct TWapiResponseHead {
    // 0 when the status line has no three-digit code.
    int StatusCode = 0;
    // The status line less its first two words.
    QString StatusText;
    // The first occurrence of a name counts; an empty value is no header.
    Ref<YWapiHeaders> Headers;
    // Empty when the header is missing or cannot be read.
    std::optional<TWapiContentRange> ContentRange;
    // What identifies the answer's version of the content: its ETag, else its Last-Modified value.
    QString Validator;

    // The body's length as it arrives, from the Content-Length of a body that is neither chunked,
    // nor encoded, nor of several parts; -1 when the head does not tell it.
    qint64 ContentLength() const { return BodyLength(Headers); }
    static qint64 BodyLength(const Ref<YWapiHeaders>& aHeaders);

    // Reads the status line (the first of aLines) and the header lines that follow it, as received;
    // whatever they hold, this never raises.
    static TWapiResponseHead Read(const QList<QByteArray>& aLines);
    // "bytes 0-499/1234" or "bytes 500-999/*"; anything else, or a last byte before the first or at
    // or beyond the total, gives nothing.
    static std::optional<TWapiContentRange> ReadContentRange(const QString& aValue);
};
