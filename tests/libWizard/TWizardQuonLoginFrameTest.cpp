/*
 * Covers the login page: initial focus, refusal of missing entries, trimming, clearing of a wrong
 * password, the instance list of debug mode and the keyboard shortcut of the link. Tests open the
 * page through Push(), whose callbacks record logins and link clicks in the fixture. They then
 * work the page and the wizard's shared buttons and compare those records. The last test also
 * opens the proxy login page, because both pages put their link into the same label of the form.
 */
#include "TWizardQuonLoginFrame.h"
#include "TClickableLabel.h"
#include "TQuonAuthorization.h"
#include "TVellObject.h"
#include "TWizardPageTest.h"
#include "TWizardProxyLoginFrame.h"
#include "TestModal.h"
#include "TestSupport.h"
#include "TestWizard.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class TWizardQuonLoginFrameTest : public TWizardPageTest
{
protected:
    // Opens a login page with qbSK as its instance and makes it the current one. A null
    // authorization means that there are no saved credentials.
    TWizardQuonLoginFrame* Push(const Ref<YQuonAuthorization>& anAuthorization, bool aSaveAuthorization)
    {
        auto* frame = new TWizardQuonLoginFrame(
            qbSK, anAuthorization, aSaveAuthorization, [this] { ++fLinkClicks; },
            [this](TQuonBrumo aBrumo, const Ref<YQuonAuthorization>& anEntered, bool aSave) {
                fLogins.push_back({aBrumo, anEntered, aSave});
            });
        fWizard.Form().NavigateTo(frame);
        return frame;
    }

    // Filled by brace initialization in Push(), so the order of the fields must match the order of
    // the values there.
    struct TLogin {
        TQuonBrumo Brumo;
        Ref<YQuonAuthorization> Authorization;
        bool Save;
    };
    std::vector<TLogin> fLogins;
    int fLinkClicks = 0;
};

} // namespace

TEST_F(TWizardQuonLoginFrameTest, FocusAndCheckBoxFollowTheSavedCredentials)
{
    const struct {
        const char* UserId;
        const char* Password;
        bool Save;
        const char* Focused;
    } cases[] = {
        {nullptr, nullptr, false, "UserIdEdit"},
        // Nothing to fill in: Enter logs in.
        {"jan", "tajne", true, "ButtonNext"},
        {"jan", "", true, "PasswordEdit"},
    };
    for (const auto& c : cases) {
        // A null user ID in the table stands for no saved credentials at all, unlike the empty
        // password of the last case, which comes with a saved user ID.
        const Ref<YQuonAuthorization> saved = c.UserId
            ? TQuonAuthorization::Create(QString::fromUtf8(c.UserId), QString::fromUtf8(c.Password))
            : nullptr;
        TWizardQuonLoginFrame* frame = Push(saved, c.Save);
        EXPECT_EQ(frame->UserIdEdit()->text(), QString::fromUtf8(c.UserId ? c.UserId : ""));
        EXPECT_EQ(frame->PasswordEdit()->text(), QString::fromUtf8(c.Password ? c.Password : ""));
        EXPECT_EQ(frame->SaveAuthorizationCheckBox()->isChecked(), c.Save);
        EXPECT_FALSE(frame->BrumoComboBox()->isVisible());
        EXPECT_EQ(FocusedName(), QString::fromUtf8(c.Focused ? c.Focused : "")) << c.UserId;
        // Leaves the page again, so that each case opens its own from the same starting point.
        fWizard.Form().NavigateToPreviousFrame();
    }
}

// Entries made only of spaces count as missing. In the first case both are missing, yet one
// warning appears and it concerns the user ID.
TEST_F(TWizardQuonLoginFrameTest, MissingEntriesAreRefusedUserIdFirst)
{
    const struct {
        const char* UserId;
        const char* Password;
        const char* Warning;
        const char* Focused;
    } cases[] = {
        {"   ", "", "Užívateľský identifikátor musí byť vyplnený.", "UserIdEdit"},
        {"", "tajne", "Užívateľský identifikátor musí byť vyplnený.", "UserIdEdit"},
        {"jan", "   ", "Heslo musí byť vyplnené.", "PasswordEdit"},
    };
    // One page serves all the cases, since a refused login stays on it.
    TWizardQuonLoginFrame* frame = Push(nullptr, false);
    for (const auto& c : cases) {
        frame->UserIdEdit()->setText(QString::fromUtf8(c.UserId));
        frame->PasswordEdit()->setText(QString::fromUtf8(c.Password));
        // Puts the focus outside the edits first, so that the page has to move it to the one at
        // fault.
        fWizard.Form().ButtonNext()->setFocus();
        TTestModalAnswerer warning(PressEnter);
        fWizard.Form().ButtonNext()->click();
        ASSERT_EQ(warning.Seen().size(), 1u) << c.UserId;
        EXPECT_EQ(warning.Seen()[0].Text, QString::fromUtf8(c.Warning));
        EXPECT_EQ(FocusedName(), QString::fromUtf8(c.Focused));
    }
    EXPECT_TRUE(fLogins.empty());
}

TEST_F(TWizardQuonLoginFrameTest, EntriesAreSentTrimmedToTheDefaultInstance)
{
    TWizardQuonLoginFrame* frame = Push(nullptr, false);
    frame->UserIdEdit()->setText(QStringLiteral("  jan "));
    frame->PasswordEdit()->setText(QStringLiteral(" tajne  "));
    frame->SaveAuthorizationCheckBox()->setChecked(true);
    fWizard.Form().ButtonNext()->click();
    // Emits the label's signal directly in place of a mouse click. The form has to pass it on to
    // the link callback of the current page.
    emit fWizard.Form().LinkLabel()->Clicked();
    ASSERT_EQ(fLogins.size(), 1u);
    EXPECT_EQ(fLogins[0].Brumo, qbSK);
    EXPECT_EQ(fLogins[0].Authorization->UserId(), QStringLiteral("jan"));
    // The password loses its outer spaces here, whereas the proxy login page sends its password
    // exactly as typed.
    EXPECT_EQ(fLogins[0].Authorization->Password(), QStringLiteral("tajne"));
    EXPECT_TRUE(fLogins[0].Save);
    EXPECT_EQ(fLinkClicks, 1);
}

TEST_F(TWizardQuonLoginFrameTest, ClearAndFocusPasswordEditKeepsAShownPassword)
{
    for (const bool shown : {false, true}) {
        TWizardQuonLoginFrame* frame
            = Push(TQuonAuthorization::Create(QStringLiteral("jan"), QStringLiteral("zle")), true);
        // One click shows the password and a second hides it again, so both rounds go through the
        // toggle and not just the initial state.
        frame->ShowPasswordCheckBox()->click();
        if (!shown)
            frame->ShowPasswordCheckBox()->click();
        EXPECT_EQ(frame->PasswordEdit()->echoMode(), shown ? QLineEdit::Normal : QLineEdit::Password);
        fWizard.Form().ButtonNext()->setFocus();
        frame->ClearAndFocusPasswordEdit();
        // A hidden password is cleared and its edit focused, ready for retyping. A visible one
        // stays, and so does the focus on ButtonNext, as the user can see and correct the text.
        EXPECT_EQ(frame->PasswordEdit()->text(), shown ? QStringLiteral("zle") : QString()) << shown;
        EXPECT_EQ(FocusedName(), shown ? QStringLiteral("ButtonNext") : QStringLiteral("PasswordEdit"));
        fWizard.Form().NavigateToPreviousFrame();
    }
}

TEST_F(TWizardQuonLoginFrameTest, DebugModeShowsTheInstanceListThatChoosesTheInstance)
{
    TWizardQuonLoginFrame* frame
        = Push(TQuonAuthorization::Create(QStringLiteral("jan"), QStringLiteral("tajne")), false);
    // Debug mode is turned on with the page already open, so the list has to appear on the current
    // page.
    fWizard.Form().ActivateDebugMode();
    ASSERT_TRUE(frame->BrumoComboBox()->isVisible());
    EXPECT_EQ(frame->BrumoComboBox()->currentText(), QStringLiteral("Brumo SK"));
    EXPECT_EQ(frame->BrumoComboBox()->itemText(0), QStringLiteral("Brumo CZ"));
    // The page was opened with qbSK, so getting qbCZ below proves that the login takes the
    // instance from the list and not from the constructor.
    frame->BrumoComboBox()->setCurrentIndex(0);
    fWizard.Form().ButtonNext()->click();
    ASSERT_EQ(fLogins.size(), 1u);
    EXPECT_EQ(fLogins[0].Brumo, qbCZ);
}

// On both login pages "Nastavenie pripojenia" opens by Alt+N, a key no button of the strip has.
TEST_F(TWizardQuonLoginFrameTest, ConnectionSettingsOpenByAnAcceleratorOfTheirOwn)
{
    int proxyLinkClicks = 0;
    const struct {
        const char* Name;
        std::function<TWizardFrame*()> Make;
        // A reference, so that the check after the key press reads the current count; a copy would
        // stay at the zero it had when the table was built.
        const int& Clicks;
    } pages[] = {
        {"login", [this] { return Push(nullptr, false); }, fLinkClicks},
        {"proxy login",
            [this, &proxyLinkClicks] {
                auto* frame = new TWizardProxyLoginFrame(nullptr, false, [&proxyLinkClicks] { ++proxyLinkClicks; }, {});
                fWizard.Form().NavigateTo(frame);
                return frame;
            },
            proxyLinkClicks},
    };
    TWizardForm& form = fWizard.Form();
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Name);
        page.Make();
        // mnemonic() derives the shortcut from the ampersand in the text and gives an empty
        // sequence if there is none. Comparing with Alt+N first therefore rules out that the
        // buttons pass merely because the link has no shortcut.
        const QKeySequence accelerator = QKeySequence::mnemonic(form.LinkLabel()->text());
        EXPECT_EQ(accelerator, QKeySequence(Qt::ALT | Qt::Key_N));
        for (const QPushButton* button : {form.ButtonBack(), form.ButtonNext(), form.ButtonCancel()})
            EXPECT_NE(QKeySequence::mnemonic(button->text()), accelerator) << button->text().toStdString();
        fWizard.PressKey(Qt::Key_N, Qt::AltModifier);
        // Each page has its own counter, so a key press that reached the other page's callback
        // would leave this one at 0.
        EXPECT_EQ(page.Clicks, 1);
        form.NavigateToPreviousFrame();
    }
}
