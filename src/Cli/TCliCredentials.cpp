/*
 * Works out the login and proxy credentials of a run by letting the command line and the passwords
 * read go before the saved configuration. It handles the login first and returns at the first
 * thing missing, with the message in rError. Beside each pair of credentials it sets whether they
 * are to be saved; it saves nothing itself.
 */
#include "TCliCredentials.h"

#include "CliTexts.h"
#include "TProxyAuthorization.h"
#include "TQuonAuthorization.h"

namespace {

// The saved password when the saved credentials belong to aName.
template <class Authorization>
std::optional<QString> SavedPasswordOf(
    const Ref<Authorization>& aSaved, const QString& aSavedName, const QString& aName)
{
    // Without saved credentials aSavedName is empty and could equal an empty aName, so aSaved is
    // tested first.
    if (aSaved && aSavedName == aName)
        return aSaved->Password();
    return std::nullopt;
}

bool StaySaved(const TCliOptions& anOptions, bool anAreSaved)
{
    // Saving is tested first and so would win over forgetting, but option parsing refuses the two
    // together.
    return anOptions.SaveCredentials || (!anOptions.ForgetCredentials && anAreSaved);
}

} // namespace

std::optional<TCliCredentials> TCliCredentials::Resolve(const TCliOptions& anOptions,
    const std::optional<QString>& aPassword, const std::optional<QString>& aProxyPassword,
    const Ref<YDorrikConfig>& aConfig, QString& rError)
{
    TCliCredentials result;

    const Ref<YQuonAuthorization> saved = aConfig->QuonAuthorization();
    const QString savedUserId = saved ? saved->UserId() : QString();
    const std::optional<QString> userId = anOptions.UserId ? anOptions.UserId
        : saved                                            ? std::optional(savedUserId)
                                                           : std::nullopt;
    if (!userId) {
        rError = kCliMissingUserId.toString();
        return std::nullopt;
    }
    // A password that was read counts even when it is empty.
    const std::optional<QString> password = aPassword ? aPassword : SavedPasswordOf(saved, savedUserId, *userId);
    if (!password) {
        rError = kCliMissingPassword.toString();
        return std::nullopt;
    }
    result.QuonAuthorization = TQuonAuthorization::Create(*userId, *password);
    // The same user id with a new password is not what is saved, so without --save-credentials the
    // result is false.
    result.SaveQuonAuthorization
        = StaySaved(anOptions, saved && savedUserId == *userId && saved->Password() == *password);

    const Ref<YProxyAuthorization> savedProxy = aConfig->ProxyAuthorization();
    const QString savedProxyUserName = savedProxy ? savedProxy->UserName() : QString();
    if (!anOptions.ProxyUserName && !anOptions.ProxyPasswordFromStdin) {
        result.ProxyAuthorization = savedProxy;
        // Nothing was entered, so these are the saved ones by definition; only
        // --forget-credentials drops them.
        result.SaveProxyAuthorization = savedProxy && StaySaved(anOptions, true);
        return result;
    }
    if (!anOptions.ProxyUserName && !savedProxy) {
        rError = kCliMissingProxyUserName.toString();
        return std::nullopt;
    }
    const QString proxyUserName = anOptions.ProxyUserName.value_or(savedProxyUserName);
    // For --proxy-user with another name than the saved one and no password read, this gives an
    // empty password.
    const QString proxyPassword
        = aProxyPassword.value_or(SavedPasswordOf(savedProxy, savedProxyUserName, proxyUserName).value_or(QString()));
    result.ProxyAuthorization = TProxyAuthorization::Create(proxyUserName, proxyPassword);
    result.SaveProxyAuthorization = StaySaved(
        anOptions, savedProxy && savedProxyUserName == proxyUserName && savedProxy->Password() == proxyPassword);
    return result;
}
