#pragma once

#include "TVellObject.h"
#include "YProxyAuthorization.h"

// Immutable: the copy is the object itself. Info never shows the password, nor its length.
class TProxyAuthorization : public TVellObject, public virtual YProxyAuthorization, public virtual YVellCopyable
{
    VELL_CLASS(TProxyAuthorization)

public:
    static Ref<YProxyAuthorization> Create(const QString& aUserName, const QString& aPassword);

    QString UserName() const override;
    QString Password() const override;
    Ref<YVellCopyable> Copy() const override;

protected:
    TProxyAuthorization(const QString& aUserName, const QString& aPassword);

    QString InfoDetails() const override;

private:
    const QString fUserName;
    const QString fPassword;
};
