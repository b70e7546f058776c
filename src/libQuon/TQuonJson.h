#pragma once

#include "TVellObject.h"
#include "YQuonJson.h"

class TQuonJson : public TVellObject, public virtual YQuonJson
{
    VELL_CLASS(TQuonJson)

public:
    // An empty object as root.
    static Ref<YQuonJson> Create();
    // aRoot must be an object (assertion).
    static Ref<YQuonJson> Create(TJsonValue aRoot);
    // Raises EQuonJsonParsingError "JSON syntax error" when the text is not JSON or its value is not
    // an object.
    static Ref<YQuonJson> Parse(const QString& aText);

    TJsonValue& Root() override;
    const TJsonValue& Root() const override;
    QString ToString() const override;
    Ref<YVellData> ToUtf8() const override;

protected:
    explicit TQuonJson(TJsonValue aRoot);

    // The same as ToString.
    QString InfoDetails() const override;

private:
    std::string Utf8Text() const;

    TJsonValue fRoot;
};
