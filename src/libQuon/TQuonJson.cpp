#include "TQuonJson.h"

#include "EQuonJsonParsingError.h"
#include "TVellData.h"

#include <utility>

Ref<YQuonJson> TQuonJson::Create()
{
    return Create(TJsonValue::object());
}

Ref<YQuonJson> TQuonJson::Create(TJsonValue aRoot)
{
    VELL_ASSERT(aRoot.is_object());
    return Adopt(new TQuonJson(std::move(aRoot)));
}

Ref<YQuonJson> TQuonJson::Parse(const QString& aText)
{
    std::optional<TJsonValue> value = TryParseJson(aText);
    if (!value || !value->is_object())
        throw EQuonJsonParsingError(QStringLiteral("JSON syntax error"));
    return Create(std::move(*value));
}

TQuonJson::TQuonJson(TJsonValue aRoot)
    : fRoot(std::move(aRoot))
{ }

TJsonValue& TQuonJson::Root()
{
    return fRoot;
}

const TJsonValue& TQuonJson::Root() const
{
    return fRoot;
}

QString TQuonJson::ToString() const
{
    return QString::fromStdString(Utf8Text());
}

Ref<YVellData> TQuonJson::ToUtf8() const
{
    return TVellData::CopiedFrom(QByteArray::fromStdString(Utf8Text()));
}

QString TQuonJson::InfoDetails() const
{
    return ToString();
}

std::string TQuonJson::Utf8Text() const
{
    // Texts put into the document come from QString and are valid UTF-8; should one not be, its bad
    // bytes are replaced rather than failing the whole document.
    return fRoot.dump(-1, ' ', false, TJsonValue::error_handler_t::replace);
}
