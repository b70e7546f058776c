/*
 * Pairs an answer's numeric code with its text and accepts any code, 0 included.
 */
#include "TWapiResponseStatus.h"

Ref<YWapiResponseStatus> TWapiResponseStatus::Create(int aCode, const QString& aText)
{
    return Adopt(new TWapiResponseStatus(aCode, aText));
}

TWapiResponseStatus::TWapiResponseStatus(int aCode, const QString& aText)
    : fCode(aCode)
    , fText(aText)
{ }

int TWapiResponseStatus::Code() const
{
    return fCode;
}

QString TWapiResponseStatus::Text() const
{
    return fText;
}

Ref<YVellCopyable> TWapiResponseStatus::Copy() const
{
    // Ref takes a non-const pointer, hence the cast; sharing works as long as both fields stay
    // const.
    return Ref<YVellCopyable>(const_cast<TWapiResponseStatus*>(this));
}

QString TWapiResponseStatus::Info() const
{
    return FormatWithObjects(QStringLiteral("%d:\"%s\""), {fCode, fText});
}
