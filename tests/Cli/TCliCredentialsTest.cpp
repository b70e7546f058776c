/*
 * Checks how the user's options, the passwords read from standard input and the saved
 * configuration combine into the credentials of one run. Resolved parses a command line, resolves
 * it against a configuration made by ConfigOf and writes the outcome as one short string, which
 * the tests compare. The mark "saved" in it stands for the flag that the credentials are to be in
 * the configuration afterwards, which is decided separately for the service and for the proxy.
 */
#include "TCliCredentials.h"
#include "TDorrikConfig.h"
#include "TProxyAuthorization.h"
#include "TProxySystemRouting.h"
#include "TQuonAuthorization.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Which of the two pairs the configuration holds before the run; both are absent by default.
struct TSaved {
    bool Credentials = false;
    bool ProxyCredentials = false;
};

Ref<YDorrikConfig> ConfigOf(TSaved aSaved)
{
    // Credentials that are not saved are passed as null, not as an object with empty strings.
    return TDorrikConfig::Create(
        aSaved.Credentials ? TQuonAuthorization::Create(QStringLiteral("jan"), QStringLiteral("heslo")) : nullptr,
        TProxySystemRouting::Create(),
        aSaved.ProxyCredentials ? TProxyAuthorization::Create(QStringLiteral("pjan"), QStringLiteral("tajne"))
                                : nullptr);
}

// "user/password [saved] | proxy user/password [saved]", or the error.
QString Resolved(const QStringList& anArguments, TSaved aSaved, const std::optional<QString>& aPassword = {},
    const std::optional<QString>& aProxyPassword = {})
{
    QString error;
    // The command is added here, so the tests list options only. The prefix "usage: " keeps an
    // error of the parser apart from an "error: " of Resolve, so a mistyped option cannot pass for
    // the expected failure.
    const std::optional<TCliOptions> options = TCliOptions::Parse(QStringList{"list"} + anArguments, error);
    if (!options)
        return QStringLiteral("usage: ") + error;
    // The passwords are handed in directly, in place of reading standard input. No value means
    // that none was read, which differs from an empty one.
    const std::optional<TCliCredentials> credentials
        = TCliCredentials::Resolve(*options, aPassword, aProxyPassword, ConfigOf(aSaved), error);
    if (!credentials)
        return QStringLiteral("error: ") + error;
    const Ref<YQuonAuthorization> quon = credentials->QuonAuthorization;
    QString text = quon->UserId() + u'/' + quon->Password() + (credentials->SaveQuonAuthorization ? " saved" : "");
    // A null proxy authorization leaves the whole proxy part out, so a test also notices a proxy
    // that should not be there.
    if (const Ref<YProxyAuthorization> proxy = credentials->ProxyAuthorization)
        text += QStringLiteral(" | proxy ") + proxy->UserName() + u'/' + proxy->Password()
            + (credentials->SaveProxyAuthorization ? " saved" : "");
    return text;
}

} // namespace

TEST(TCliCredentialsTest, ServiceCredentials)
{
    const TSaved none;
    const TSaved saved{.Credentials = true};
    // With nothing saved, both parts must come from the options, and without --save-credentials
    // they serve this run only.
    EXPECT_EQ(Resolved({"--user", "jan", "--password-stdin"}, none, "pw"), "jan/pw");
    EXPECT_EQ(Resolved({"--user", "jan", "--password-stdin", "--save-credentials"}, none, "pw"), "jan/pw saved");
    EXPECT_EQ(Resolved({"--password-stdin"}, none, "pw"), "error: Chýba ID užívateľa: zadajte ho voľbou --user.");
    EXPECT_EQ(Resolved({"--user", "jan"}, none),
        "error: Chýba heslo: pošlite ho na štandardný vstup s voľbou --password-stdin.");

    // Saved credentials that are used stay saved, unless they are to be forgotten.
    EXPECT_EQ(Resolved({}, saved), "jan/heslo saved");
    EXPECT_EQ(Resolved({"--user", "jan"}, saved), "jan/heslo saved");
    // The password given equals the saved one, so the pair counts as the saved one and keeps its
    // mark; "nove" below differs and loses it.
    EXPECT_EQ(Resolved({"--password-stdin"}, saved, "heslo"), "jan/heslo saved");
    // Forgetting does not stop this run from using the saved pair; only the mark goes.
    EXPECT_EQ(Resolved({"--forget-credentials"}, saved), "jan/heslo");
    // Other credentials replace them only when asked to.
    EXPECT_EQ(Resolved({"--password-stdin"}, saved, "nove"), "jan/nove");
    EXPECT_EQ(Resolved({"--password-stdin", "--save-credentials"}, saved, "nove"), "jan/nove saved");
    // A new user id with its own password makes a complete pair, so nothing is taken from the
    // saved one.
    EXPECT_EQ(Resolved({"--user", "eva", "--password-stdin"}, saved, "pw"), "eva/pw");
    // The saved password belongs to the saved user id only.
    EXPECT_EQ(Resolved({"--user", "eva"}, saved),
        "error: Chýba heslo: pošlite ho na štandardný vstup s voľbou --password-stdin.");
    // An empty line is an empty password.
    EXPECT_EQ(Resolved({"--password-stdin"}, saved, ""), "jan/");
}

TEST(TCliCredentialsTest, ProxyCredentials)
{
    const TSaved withoutProxy{.Credentials = true};
    const TSaved saved{.Credentials = true, .ProxyCredentials = true};
    EXPECT_EQ(Resolved({}, saved), "jan/heslo saved | proxy pjan/tajne saved");
    // One option clears the mark of both pairs, while both are still used for the run.
    EXPECT_EQ(Resolved({"--forget-credentials"}, saved), "jan/heslo | proxy pjan/tajne");
    EXPECT_EQ(Resolved({"--proxy-user", "pjan"}, saved), "jan/heslo saved | proxy pjan/tajne saved");
    // The name is filled in from the saved pair, but the new password makes it a different pair,
    // so the proxy loses its mark while the service keeps its own.
    EXPECT_EQ(Resolved({"--proxy-password-stdin"}, saved, {}, "nove"), "jan/heslo saved | proxy pjan/nove");
    // As with the service, the saved password is not used for another name. Here that is no error,
    // though: the proxy password is simply empty.
    EXPECT_EQ(Resolved({"--proxy-user", "ina"}, saved), "jan/heslo saved | proxy ina/");
    EXPECT_EQ(Resolved({"--proxy-user", "ina", "--proxy-password-stdin", "--save-credentials"}, saved, {}, "pw"),
        "jan/heslo saved | proxy ina/pw saved");

    // The proxy is optional: with nothing saved and nothing given there is no proxy authorization
    // and no error.
    EXPECT_EQ(Resolved({}, withoutProxy), "jan/heslo saved");
    EXPECT_EQ(Resolved({"--proxy-user", "ina", "--proxy-password-stdin"}, withoutProxy, {}, "pw"),
        "jan/heslo saved | proxy ina/pw");
    // A password without any name cannot be used, so this fails although the service credentials
    // are complete.
    EXPECT_EQ(Resolved({"--proxy-password-stdin"}, withoutProxy, {}, "pw"),
        "error: Chýba meno pre proxy server: zadajte ho voľbou --proxy-user.");
}
