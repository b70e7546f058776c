/*
 * Small helpers that the web call classes share: names for the enumerations, the parsing of
 * Content-Type and HTTP dates, the id text and the module log. The name functions index a table by
 * the enumeration's value and assert the range. ParseContentType splits the header twice with
 * SplitOutsideQuotes, at semicolons and then at equals signs.
 */
#include "Wapi.h"

#include "EException.h"
#include "TVellLog.h"
#include "VellText.h"

#include <QStringList>
#include <curl/curl.h>
#include <iterator>

namespace {

// Trimmed pieces of aText between the separators that stand outside double quotes.
QStringList SplitOutsideQuotes(const QString& aText, QChar aSeparator)
{
    QStringList pieces;
    QString piece;
    bool quoted = false;
    for (const QChar c : aText) {
        // The quote itself stays in the piece. After an unclosed quote nothing separates any more,
        // so the rest is one piece.
        if (c == u'"')
            quoted = !quoted;
        if (c == aSeparator && !quoted) {
            pieces.append(Trim(piece));
            piece.clear();
        } else
            piece.append(c);
    }
    // The last piece is added even when empty, so the list has at least one entry and
    // ParseContentType may call first().
    pieces.append(Trim(piece));
    return pieces;
}

} // namespace

QString WapiMethodName(TWapiMethod aMethod)
{
    // In the order of TWapiMethod: wmPut is 2 and finds "PUT". A new verb needs its name at the
    // same position.
    static const char* const names[] = {"GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS", "PATCH", "TRACE"};
    // As a number, a value cast from outside the enumeration is caught too.
    const int index = aMethod;
    VELL_ASSERT(index >= 0 && index < int(std::size(names)));
    return QString::fromLatin1(names[index]);
}

QString OutcomeTypeName(TWapiOutcomeType aType)
{
    static const char* const names[] = {"SuccessHttpResponse", "CallCanceled", "HttpAuthorizationError",
        "ProxyAuthorizationError", "HttpError", "ContentLengthMismatch", "RedirectLimitExceededError", "SslError",
        "SocketError", "TimeoutError", "LoadLibraryError", "GeneralError"};
    const int index = aType;
    VELL_ASSERT(index >= 0 && index < int(std::size(names)));
    return QString::fromLatin1(names[index]);
}

TWapiContentType ParseContentType(const QString& aHeaderValue)
{
    const QString value = Trim(aHeaderValue);
    if (value.isEmpty())
        return {};
    const QStringList pieces = SplitOutsideQuotes(value, u';');
    TWapiContentType result{LowerCaseByUnits(pieces.first()), QString()};
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QStringList parameter = SplitOutsideQuotes(pieces[i], u'=');
        // Two pieces are required, so a bare "charset" or one with a second "=" is passed over.
        // The first match wins.
        if (parameter.size() == 2 && parameter[0] == u"charset") {
            result.Charset = LowerCaseByUnits(parameter[1]);
            break;
        }
    }
    return result;
}

QString WapiIdInfo(const QString& anId)
{
    return anId.isEmpty() ? QString() : FormatWithObjects(QStringLiteral("Id=\"%s\""), {anId});
}

Ref<YVellLog> WapiLog()
{
    static TVellSingleton<YVellLog> slot;
    return TVellLog::ModuleLog(slot, QStringLiteral("Wapi"));
}

qint64 ReadHttpDate(const QString& aText)
{
    const QByteArray text = aText.trimmed().toLatin1();
    // curl_getdate also answers -1 for text it cannot read, so both cases look the same to the
    // caller.
    return text.isEmpty() ? -1 : qint64(curl_getdate(text.constData(), nullptr));
}
