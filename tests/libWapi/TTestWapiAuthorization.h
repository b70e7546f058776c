#pragma once

#include "TVellObject.h"
#include "Vell.h"
#include "YWapiAuthorization.h"

// Server credentials for the tests; nothing in the program implements them. The copy is a new object,
// so tests can tell a copied authorization from a shared one.
class TTestWapiAuthorization : public TVellObject, public virtual YWapiAuthorization, public virtual YVellCopyable
{
    VELL_CLASS(TTestWapiAuthorization)

public:
    static Ref<YWapiAuthorization> Create(const QString& aUserName, const QString& aPassword);

    QString UserName() const override { return fUserName; }
    QString Password() const override { return fPassword; }
    Ref<YVellCopyable> Copy() const override { return Create(fUserName, fPassword).As<YVellCopyable>(); }

protected:
    TTestWapiAuthorization(const QString& aUserName, const QString& aPassword)
        : fUserName(aUserName)
        , fPassword(aPassword)
    { }
    QString InfoDetails() const override { return FormatWithObjects("UserName=%s", {fUserName}); }

private:
    const QString fUserName;
    const QString fPassword;
};
