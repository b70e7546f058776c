/*
 * Holds a user name and password that are set once at creation and handed out unchanged.
 */
#include "TProxyAuthorization.h"

#include "Vell.h"

Ref<YProxyAuthorization> TProxyAuthorization::Create(const QString& aUserName, const QString& aPassword)
{
    return Adopt(new TProxyAuthorization(aUserName, aPassword));
}

TProxyAuthorization::TProxyAuthorization(const QString& aUserName, const QString& aPassword)
    : fUserName(aUserName)
    , fPassword(aPassword)
{ }

QString TProxyAuthorization::UserName() const
{
    return fUserName;
}

QString TProxyAuthorization::Password() const
{
    return fPassword;
}

Ref<YVellCopyable> TProxyAuthorization::Copy() const
{
    // Sharing is possible because both fields are const; the cast is needed only as Ref takes a
    // non-const pointer.
    return Ref<YVellCopyable>(const_cast<TProxyAuthorization*>(this));
}

QString TProxyAuthorization::InfoDetails() const
{
    // A fixed "***" stands in for the password, even an empty one.
    return FormatWithObjects(QStringLiteral("UserName=\"%s\", Password=\"%s\""), {fUserName, "***"});
}
