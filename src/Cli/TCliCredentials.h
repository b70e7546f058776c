#pragma once

#include "TCliOptions.h"
#include "YDorrikConfig.h"

#include <QString>
#include <optional>

// The credentials of one run and what is to become of them when the login succeeds, from the command
// line, the passwords read from standard input and the saved configuration.
//
// The user id is --user or the saved one; the password the one read, or the saved one when the user
// id is the saved one. The proxy user name is --proxy-user, or with only --proxy-password-stdin the
// saved one; its password the one read, else the saved one for the saved name, else empty. Without
// either option the saved proxy credentials are used. Credentials are saved with --save-credentials,
// dropped with --forget-credentials, and otherwise stay saved exactly when they are the saved ones.
struct TCliCredentials {
    Ref<YQuonAuthorization> QuonAuthorization;
    bool SaveQuonAuthorization = false;
    // Nil: no proxy credentials.
    Ref<YProxyAuthorization> ProxyAuthorization;
    bool SaveProxyAuthorization = false;

    // Nothing, with the reason in rError, when the user id, a password or the proxy user name is
    // missing. The passwords are the lines read for --password-stdin and --proxy-password-stdin.
    static std::optional<TCliCredentials> Resolve(const TCliOptions& anOptions, const std::optional<QString>& aPassword,
        const std::optional<QString>& aProxyPassword, const Ref<YDorrikConfig>& aConfig, QString& rError);
};
