/*
 * Turns the received head lines of one answer into a status, headers, a content range and a
 * validator, and works out the length of the body. Malformed input gives fallback values: code 0,
 * empty text, length -1 or no range. Read fills the headers first and then looks up the range and
 * validator in them, so those lookups must stay after the loop. BodyLength needs just a set of
 * headers and also works without Read.
 */
#include "TWapiResponseHead.h"

#include "TWapiHeaders.h"

#include <QRegularExpression>

namespace {

// "HTTP/1.1 404 Not Found" gives 404. The size check refuses "20" and "2000", the lower bound
// "099"; two blanks after the version make the second word empty and give 0.
int StatusCodeOf(const QByteArray& aStatusLine)
{
    const QList<QByteArray> words = aStatusLine.split(' ');
    if (words.size() < 2 || words[1].size() != 3)
        return 0;
    bool valid = false;
    const int code = words[1].toInt(&valid);
    return valid && code >= 100 ? code : 0;
}

// In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, so the text starts at 13. "HTTP/2 200"
// has no second blank and gives an empty text.
QString StatusTextOf(const QByteArray& aStatusLine)
{
    const qsizetype first = aStatusLine.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : aStatusLine.indexOf(' ', first + 1);
    return second < 0 ? QString() : QString::fromLatin1(aStatusLine.mid(second + 1));
}

// A decimal number of digits only; -1 for anything else, a value beyond 63 bits included.
qint64 NumberOf(const QString& aDigits)
{
    bool valid = false;
    const qint64 number = aDigits.toLongLong(&valid);
    return valid ? number : -1;
}

} // namespace

TWapiResponseHead TWapiResponseHead::Read(const QList<QByteArray>& aLines)
{
    TWapiResponseHead head;
    // Set before the early return, because ContentLength dereferences the headers even of an empty
    // head.
    head.Headers = TWapiHeaders::Create();
    if (aLines.isEmpty())
        return head;
    const QByteArray statusLine = aLines.first().trimmed();
    head.StatusCode = StatusCodeOf(statusLine);
    head.StatusText = StatusTextOf(statusLine);
    for (const QByteArray& line : aLines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a name, among them the blank line that ends a head.
        if (colon <= 0)
            continue;
        const QString name = QString::fromLatin1(line.left(colon).trimmed());
        const QString value = QString::fromLatin1(line.mid(colon + 1).trimmed());
        // Just the first colon splits the line, so a time such as 10:15:00 stays whole in the
        // value. An empty value does not block a later one: "ETag:" followed by "ETag: x" gives x.
        if (head.Headers->Items(name).isEmpty())
            head.Headers->SetItems(name, value);
    }
    head.ContentRange = ReadContentRange(head.Headers->Items(QStringLiteral("Content-Range")));
    head.Validator = head.Headers->Items(QStringLiteral("ETag"));
    if (head.Validator.isEmpty())
        head.Validator = head.Headers->Items(QStringLiteral("Last-Modified"));
    return head;
}

qint64 TWapiResponseHead::BodyLength(const Ref<YWapiHeaders>& aHeaders)
{
    bool announced = false;
    const qint64 length = aHeaders->Items(QStringLiteral("Content-Length")).toLongLong(&announced);
    // A missing header reads as empty text, which fails to convert just like a non-number or a
    // value beyond 63 bits.
    if (!announced || length < 0)
        return -1;
    const QString encoding = aHeaders->Items(QStringLiteral("Content-Encoding")).trimmed();
    // Content-Length counts encoded bytes, which need not match the decoded size: 500 with "gzip"
    // gives -1, with "Identity" 500.
    if (!encoding.isEmpty() && encoding.compare(QStringLiteral("identity"), Qt::CaseInsensitive) != 0)
        return -1;
    if (aHeaders->Items(QStringLiteral("Transfer-Encoding")).contains(QStringLiteral("chunked"), Qt::CaseInsensitive)
        || aHeaders->Items(QStringLiteral("Content-Type"))
               .contains(QStringLiteral("multipart/byteranges"), Qt::CaseInsensitive))
        return -1;
    return length;
}

std::optional<TWapiContentRange> TWapiResponseHead::ReadContentRange(const QString& aValue)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^bytes[ \t]+([0-9]+)-([0-9]+)/([0-9]+|\*)$)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(aValue.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    TWapiContentRange range;
    range.First = NumberOf(match.captured(1));
    range.Last = NumberOf(match.captured(2));
    range.Total = match.captured(3) == u"*" ? -1 : NumberOf(match.captured(3));
    const bool totalUnreadable = match.captured(3) != u"*" && range.Total < 0;
    // Positions count from 0, so "bytes 0-499/500" is valid and "bytes 0-500/500" is not. An
    // overflowing last byte becomes -1 and fails as smaller than the first.
    if (range.First < 0 || range.Last < range.First || totalUnreadable
        || (range.Total >= 0 && range.Last >= range.Total))
        return std::nullopt;
    return range;
}
