/*
 * Keeps one user's login data, fixed at creation, and gives it out singly or as JSON. Nothing is
 * checked, so empty values pass through.
 */
#include "TQuonAuthorization.h"

#include "Vell.h"

Ref<YQuonAuthorization> TQuonAuthorization::Create(const QString& aUserId, const QString& aPassword)
{
    return Adopt(new TQuonAuthorization(aUserId, aPassword));
}

TQuonAuthorization::TQuonAuthorization(const QString& aUserId, const QString& aPassword)
    : fUserId(aUserId)
    , fPassword(aPassword)
{ }

QString TQuonAuthorization::UserId() const
{
    return fUserId;
}

QString TQuonAuthorization::Password() const
{
    return fPassword;
}

// Unlike InfoDetails, this contains the real password, so the result does not belong in a log.
TJsonValue TQuonAuthorization::ToJson() const
{
    TJsonValue json = TJsonValue::object();
    JsonAddString(json, QStringLiteral("UserId"), fUserId);
    JsonAddString(json, QStringLiteral("Password"), fPassword);
    return json;
}

QString TQuonAuthorization::InfoDetails() const
{
    return FormatWithObjects("UserId=\"%s\", Password=\"%s\"", {fUserId, "***"});
}
