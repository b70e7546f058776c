/*
 * Checks the proxy login page inside a wizard: what it hands to its login callback, what it
 * refuses, and where it puts the focus. Credentials typed into the edits come back through the
 * callback as an authorization object with the save flag, while saved ones go in through the
 * constructor.
 */
#include "TWizardProxyLoginFrame.h"
#include "TProxyAuthorization.h"
#include "TWizardPageTest.h"
#include "TestModal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TEST_F(TWizardPageTest, ProxyLoginTrimsTheUserNameButNotThePassword)
{
    std::vector<std::pair<Ref<YProxyAuthorization>, bool>> logins;
    auto* frame = new TWizardProxyLoginFrame(
        nullptr, false, {}, [&](const Ref<YProxyAuthorization>& anAuthorization, bool aSave) {
            logins.emplace_back(anAuthorization, aSave);
        });
    fWizard.Form().NavigateTo(frame);
    EXPECT_EQ(FocusedName(), QStringLiteral("UserNameEdit"));
    EXPECT_FALSE(frame->SaveAuthorizationCheckBox()->isChecked());

    const struct {
        const char* UserName;
        const char* Password;
        const char* SentUserName; // nullptr: refused with the user name warning
    } cases[] = {
        {" proxyuser  ", " heslo s medzerami ", "proxyuser"},
        {"proxyuser", "", "proxyuser"},
        {"   ", "heslo", nullptr},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the count below covers this press of Next alone.
        logins.clear();
        frame->UserNameEdit()->setText(QString::fromUtf8(c.UserName));
        frame->PasswordEdit()->setText(QString::fromUtf8(c.Password));
        // Takes the focus off the edits, so finding it in UserNameEdit after the refusal shows
        // that the page moved it there.
        fWizard.Form().ButtonNext()->setFocus();
        // Set up before the click, because a modal warning holds click() until something closes
        // it.
        TTestModalAnswerer warning(PressEnter);
        fWizard.Form().ButtonNext()->click();
        if (!c.SentUserName) {
            ASSERT_EQ(warning.Seen().size(), 1u);
            EXPECT_EQ(warning.Seen()[0].Text, QStringLiteral("Užívateľské meno musí byť vyplnené."));
            EXPECT_EQ(FocusedName(), QStringLiteral("UserNameEdit"));
            EXPECT_TRUE(logins.empty());
            continue;
        }
        EXPECT_TRUE(warning.Seen().empty());
        ASSERT_EQ(logins.size(), 1u) << c.UserName;
        EXPECT_EQ(logins[0].first->UserName(), QString::fromUtf8(c.SentUserName));
        EXPECT_EQ(logins[0].first->Password(), QString::fromUtf8(c.Password));
        EXPECT_FALSE(logins[0].second);
    }
}

TEST_F(TWizardPageTest, ProxyLoginFilledFromSavedCredentials)
{
    auto* frame = new TWizardProxyLoginFrame(
        TProxyAuthorization::Create(QStringLiteral("proxyuser"), QStringLiteral("zle")), true, {}, {});
    fWizard.Form().ButtonNext()->setFocus();
    fWizard.Form().NavigateTo(frame);
    EXPECT_EQ(frame->UserNameEdit()->text(), QStringLiteral("proxyuser"));
    EXPECT_TRUE(frame->SaveAuthorizationCheckBox()->isChecked());
    // With both values filled in from the saved credentials, neither edit takes the focus when the
    // page opens. ClearAndFocusPasswordEdit() then empties the password and moves the focus to it.
    EXPECT_NE(FocusedName(), QStringLiteral("UserNameEdit"));
    EXPECT_NE(FocusedName(), QStringLiteral("PasswordEdit"));
    frame->ClearAndFocusPasswordEdit();
    EXPECT_EQ(frame->PasswordEdit()->text(), QString());
    EXPECT_EQ(FocusedName(), QStringLiteral("PasswordEdit"));
}
