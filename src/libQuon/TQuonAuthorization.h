#pragma once

#include "TVellObject.h"
#include "YQuonAuthorization.h"

class TQuonAuthorization : public TVellObject, public virtual YQuonAuthorization
{
    VELL_CLASS(TQuonAuthorization)

public:
    // Both taken as given.
    static Ref<YQuonAuthorization> Create(const QString& aUserId, const QString& aPassword);

    QString UserId() const override;
    QString Password() const override;
    TJsonValue ToJson() const override;

protected:
    TQuonAuthorization(const QString& aUserId, const QString& aPassword);

    // Three asterisks stand for the password, whatever its length.
    QString InfoDetails() const override;

private:
    const QString fUserId;
    const QString fPassword;
};
