#pragma once

#include "DbxJsonHelpers.h"
#include "TVellObject.h"
#include "YQuonCompany.h"

class TQuonCompany : public TVellObject, public virtual YQuonCompany
{
    VELL_CLASS(TQuonCompany)

public:
    // Reads the strings "Name" (empty gives "Firma") and "IC" of anObject, an object (assertion); both
    // are required and trimmed. Raises EJsonReadingError.
    static Ref<YQuonCompany> Create(const TJsonValue& anObject);

    QString Name() const override;
    QString IC() const override;

protected:
    TQuonCompany(const QString& aName, const QString& anIC);

    QString InfoDetails() const override;

private:
    const QString fName;
    const QString fIC;
};
