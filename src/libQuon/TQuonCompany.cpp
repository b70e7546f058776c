#include "TQuonCompany.h"

#include "QuonTexts.h"
#include "Vell.h"

Ref<YQuonCompany> TQuonCompany::Create(const TJsonValue& anObject)
{
    VELL_ASSERT(anObject.is_object());
    QString name = JsonAsString(JsonGetValue(anObject, QStringLiteral("Name")), false, false);
    if (name.isEmpty())
        name = kRes64710.toString();
    const QString ic = JsonAsString(JsonGetValue(anObject, QStringLiteral("IC")), false, false);
    return Adopt(new TQuonCompany(name, ic));
}

TQuonCompany::TQuonCompany(const QString& aName, const QString& anIC)
    : fName(aName)
    , fIC(anIC)
{ }

QString TQuonCompany::Name() const
{
    return fName;
}

QString TQuonCompany::IC() const
{
    return fIC;
}

QString TQuonCompany::InfoDetails() const
{
    return FormatWithObjects("Name=\"%s\", IC=\"%s\"", {fName, fIC});
}
