/*
 * Checks the text conversions of Wapi against tables of inputs and expected results: a content
 * type header split into a lower-cased MIME type and charset, and the names of call methods and
 * outcome types. The tests share no state of their own and can run in any order. A name table
 * checks only the values it lists, so a new enumeration value needs a row of its own there.
 */
#include "Wapi.h"
#include "TestSupport.h"

#include "EException.h"

#include <gtest/gtest.h>

TEST(ParseContentTypeTest, MimeAndCharset)
{
    struct Case {
        const char* headerValue;
        const char* mime;
        const char* charset;
    };
    // An empty charset stands for a header in which none was found.
    const Case cases[] = {
        {"application/json; charset=UTF-8", "application/json", "utf-8"},
        {"  Text/HTML  ", "text/html", ""},
        {"", "", ""},
        {" \t ", "", ""},
        // The parameter name counts exactly as written.
        {"text/html; Charset=utf-8", "text/html", ""},
        // Quotes stay, the value is lower-cased inside them too.
        {"text/plain; charset=\"UTF-8\"", "text/plain", "\"utf-8\""},
        // A "charset" without "=" is passed over; the next well-formed one is taken.
        {"text/plain; charset; charset=Latin2", "text/plain", "latin2"},
        // Two "=" outside quotes make three parts: not a charset.
        {"text/plain; charset=a=b; charset=ok", "text/plain", "ok"},
        // ";" and "=" inside quotes do not separate.
        {"text/plain; name=\"a;charset=x\"; charset=y", "text/plain", "y"},
        {"text/plain; charset=\"a=b\"", "text/plain", "\"a=b\""},
        // The first charset wins.
        {"text/plain;charset=first;charset=second", "text/plain", "first"},
        {"text/plain; charset = Windows-1250 ", "text/plain", "windows-1250"},
        {"; charset=utf-8", "", "utf-8"},
        {"multipart/form-data; boundary=\"x;y\"", "multipart/form-data", ""},
    };
    for (const Case& c : cases) {
        // All rows share the same two comparisons, so a failure has to name the header it came
        // from.
        SCOPED_TRACE(c.headerValue);
        const TWapiContentType contentType = ParseContentType(QString::fromUtf8(c.headerValue));
        EXPECT_EQ(contentType.Mime, QString::fromUtf8(c.mime));
        EXPECT_EQ(contentType.Charset, QString::fromUtf8(c.charset));
    }
}

TEST(ParseContentTypeTest, LowerCasesBeyondAscii)
{
    // Lowering only the ASCII letters would give "text/ŽltÝ" here.
    EXPECT_EQ(ParseContentType(QStringLiteral("TEXT/ŽLTÝ; charset=ÚTF")).Mime, QStringLiteral("text/žltý"));
    EXPECT_EQ(ParseContentType(QStringLiteral("TEXT/ŽLTÝ; charset=ÚTF")).Charset, QStringLiteral("útf"));
}

TEST(WapiNamesTest, MethodWireNames)
{
    const std::pair<TWapiMethod, const char*> cases[] = {{wmGet, "GET"}, {wmPost, "POST"}, {wmPut, "PUT"},
        {wmDelete, "DELETE"}, {wmHead, "HEAD"}, {wmOptions, "OPTIONS"}, {wmPatch, "PATCH"}, {wmTrace, "TRACE"}};
    for (const auto& [method, name] : cases)
        EXPECT_EQ(WapiMethodName(method), QString::fromLatin1(name));
}

TEST(WapiNamesTest, OutcomeTypeNames)
{
    const std::pair<TWapiOutcomeType, const char*> cases[] = {{otSuccessHttpResponse, "SuccessHttpResponse"},
        {otCallCanceled, "CallCanceled"}, {otHttpAuthorizationError, "HttpAuthorizationError"},
        {otProxyAuthorizationError, "ProxyAuthorizationError"}, {otHttpError, "HttpError"},
        {otContentLengthMismatch, "ContentLengthMismatch"},
        {otRedirectLimitExceededError, "RedirectLimitExceededError"}, {otSslError, "SslError"},
        {otSocketError, "SocketError"}, {otTimeoutError, "TimeoutError"}, {otLoadLibraryError, "LoadLibraryError"},
        {otGeneralError, "GeneralError"}};
    for (const auto& [type, name] : cases)
        EXPECT_EQ(OutcomeTypeName(type), QString::fromLatin1(name));
}

TEST(WapiNamesTest, ValuesOutsideTheEnumerationsFailTheAssertion)
{
    // The tables above hold 8 methods and 12 outcome types, so with values counted from 0 the
    // numbers 8 and 12 are the first past the end, and -1 is the last before the start. An
    // enumeration that grows needs these numbers moved.
    EXPECT_THROW(WapiMethodName(TWapiMethod(8)), EAssertionFailed);
    EXPECT_THROW(OutcomeTypeName(TWapiOutcomeType(-1)), EAssertionFailed);
    EXPECT_THROW(OutcomeTypeName(TWapiOutcomeType(12)), EAssertionFailed);
}

TEST(WapiLogTest, IsOneSharedLogOfModuleWapi)
{
    EXPECT_EQ(WapiLog()->Module(), QStringLiteral("Wapi"));
    // Two separate calls are compared by identity: a log made anew at each call would fail here
    // even with the right module name.
    EXPECT_TRUE(WapiLog()->IsIdentical(WapiLog().Get()));
}
