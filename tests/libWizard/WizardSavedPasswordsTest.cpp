// The wizard's saved passwords with the real keyring on the private session bus: saved at a login,
// filled in at the next start, moved out of an older file, removed when no longer wanted.
#include "Dorrik.h"
#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TDorrikKeyring.h"
#include "TProxyAuthorization.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TQuonAuthorization.h"
#include "TWizardProxyLoginFrame.h"
#include "TVellLog.h"
#include "TestKeyring.h"
#include "TestLogCapture.h"
#include "TestProxy.h"
#include "WizardFlowTesting.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kDemoItem = QStringLiteral("Zbernik (Brumo SK): demo");

class WizardSavedPasswordsTest : public WizardFlowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PrivateKeyring::Instance().IsRunning()) << "gnome-keyring-daemon did not start";
        ClearKeyring();
    }

    // The service's credentials of demo as a former login left them: the file names the user, the
    // keyring holds the password.
    Ref<YDorrikConfig> SavedInKeyring(const Ref<YProxyRouting>& aRouting)
    {
        bool written = false;
        TDorrikKeyring::Write(
            QuonKeyringItem(QStringLiteral("demo")), QStringLiteral("demo"), [&written](auto&&...) { written = true; });
        EXPECT_TRUE(RunLoopUntil([&written] { return written; }));
        const Ref<YDorrikConfig> config
            = TDorrikConfig::Create(TQuonAuthorization::Create(QStringLiteral("demo"), {}), aRouting, nullptr);
        config->SetQuonPasswordInKeyring(true);
        return config;
    }

    void WaitForProducts()
    {
        TTestModalAnswerer errors(PressEnter);
        ASSERT_NE(WaitFor<TWizardSelectProductFrame>(errors, 0), nullptr);
        EXPECT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
    }
};

} // namespace

TEST_F(WizardSavedPasswordsTest, TheLoginSavesIntoTheKeyringAndTheNextStartFillsThePage)
{
    Open(TProxyDirectRouting::Create());
    Login(QStringLiteral("demo"), QStringLiteral("demo"), true);
    WaitForProducts();
    EXPECT_EQ(ConfigFileContents(), R"({"Authorization":{"UserId":"demo"},"Proxy":{"Routing":{"Kind":"Direct"}}})");
    EXPECT_EQ(KeyringItems(), (QMap<QString, QString>{{kDemoItem, QStringLiteral("demo")}}));

    Open(SavedInKeyring(TProxyDirectRouting::Create()));
    EXPECT_EQ(fLogin->UserIdEdit()->text(), QStringLiteral("demo"));
    EXPECT_TRUE(RunLoopUntil([this] { return fLogin->PasswordEdit()->text() == QStringLiteral("demo"); }));
    EXPECT_TRUE(fLogin->SaveAuthorizationCheckBox()->isChecked());
    Form().ButtonNext()->click();
    WaitForProducts();
}

TEST_F(WizardSavedPasswordsTest, AnOlderFilesPasswordMovesIntoTheKeyring)
{
    Open(TProxyDirectRouting::Create(), TQuonAuthorization::Create(QStringLiteral("demo"), QStringLiteral("demo")));
    EXPECT_EQ(fLogin->PasswordEdit()->text(), QStringLiteral("demo"));
    Form().ButtonNext()->click();
    WaitForProducts();
    EXPECT_FALSE(ConfigFileContents().contains("Password")) << ConfigFileContents().toStdString();
    EXPECT_EQ(KeyringItems(), (QMap<QString, QString>{{kDemoItem, QStringLiteral("demo")}}));
}

TEST_F(WizardSavedPasswordsTest, TheUncheckedBoxRemovesTheItem)
{
    Open(SavedInKeyring(TProxyDirectRouting::Create()));
    ASSERT_TRUE(RunLoopUntil([this] { return !fLogin->PasswordEdit()->text().isEmpty(); }));
    fLogin->SaveAuthorizationCheckBox()->setChecked(false);
    Form().ButtonNext()->click();
    WaitForProducts();
    EXPECT_EQ(ConfigFileContents(), R"({"Proxy":{"Routing":{"Kind":"Direct"}}})");
    EXPECT_TRUE(KeyringItems().isEmpty());
}

// The proxy's password: saved on the proxy login page, and at the next start no proxy login page.
TEST_F(WizardSavedPasswordsTest, TheProxyPasswordToo)
{
    const TestProxy proxy(QStringLiteral("proxyuser"), QStringLiteral("proxyheslo"));
    const Ref<YProxyRouting> routing = TProxyCustomRouting::Create(QStringLiteral("127.0.0.1"), proxy.Port());
    Open(routing);
    TTestModalAnswerer errors(PressEnter);
    Login(QStringLiteral("demo"), QStringLiteral("demo"), false);
    auto* proxyLogin = WaitFor<TWizardProxyLoginFrame>(errors, 0);
    ASSERT_NE(proxyLogin, nullptr);
    proxyLogin->UserNameEdit()->setText(QStringLiteral("proxyuser"));
    proxyLogin->PasswordEdit()->setText(QStringLiteral("proxyheslo"));
    proxyLogin->SaveAuthorizationCheckBox()->setChecked(true);
    Form().ButtonNext()->click();
    WaitForProducts();
    const QString item = QStringLiteral("Zbernik (proxy 127.0.0.1:%1): proxyuser").arg(proxy.Port());
    EXPECT_EQ(KeyringItems(), (QMap<QString, QString>{{item, QStringLiteral("proxyheslo")}}));
    EXPECT_FALSE(ConfigFileContents().contains("Password")) << ConfigFileContents().toStdString();

    const Ref<YDorrikConfig> saved = SavedInKeyring(routing);
    saved->SetProxyAuthorization(TProxyAuthorization::Create(QStringLiteral("proxyuser"), {}));
    saved->SetProxyPasswordInKeyring(true);
    Open(saved);
    ASSERT_TRUE(RunLoopUntil([this] {
        return !fLogin->PasswordEdit()->text().isEmpty()
            && !Coordinator()->ProxyConfig()->Authorization()->Password().isEmpty();
    }));
    Form().ButtonNext()->click();
    WaitForProducts();
}

// The keyring answers only after the service has refused the password typed meanwhile: the field
// stays for the user's next try.
TEST_F(WizardSavedPasswordsTest, ALateSavedPasswordDoesNotComeBackAfterARefusal)
{
    const Ref<YDorrikConfig> saved = SavedInKeyring(TProxyDirectRouting::Create());
    TStoppedKeyring stopped;
    Open(saved);
    TTestModalAnswerer errors(PressEnter);
    fLogin->PasswordEdit()->setText(QStringLiteral("zlé heslo"));
    Form().ButtonNext()->click();
    ASSERT_EQ(WaitFor<TWizardQuonLoginFrame>(errors, 1), fLogin);
    EXPECT_TRUE(fLogin->PasswordEdit()->text().isEmpty());

    stopped.Continue();
    ASSERT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
    EXPECT_TRUE(fLogin->PasswordEdit()->text().isEmpty());
}

// The keyring gives the saved proxy password only after the first call met the proxy's demand: the
// call is made again with it, or, when the keyring took too long, the proxy login page gets it.
TEST_F(WizardSavedPasswordsTest, TheFirstProxyDemandWaitsForTheSavedProxyPassword)
{
    const TestProxy proxy(QStringLiteral("proxyuser"), QStringLiteral("proxyheslo"));
    const Ref<YProxyRouting> routing = TProxyCustomRouting::Create(QStringLiteral("127.0.0.1"), proxy.Port());
    bool written = false;
    TDorrikKeyring::Write(ProxyKeyringItem(routing, QStringLiteral("proxyuser")), QStringLiteral("proxyheslo"),
        [&written](auto&&...) { written = true; });
    ASSERT_TRUE(RunLoopUntil([&written] { return written; }));
    const int waitLimit = TWizardCoordinator::kProxyPasswordWaitMs + 5000;

    for (const bool inTime : {true, false}) {
        SCOPED_TRACE(inTime ? "in time" : "too late");
        const Ref<YDorrikConfig> saved
            = TDorrikConfig::Create(TQuonAuthorization::Create(QStringLiteral("demo"), QStringLiteral("demo")), routing,
                TProxyAuthorization::Create(QStringLiteral("proxyuser"), {}));
        saved->SetProxyPasswordInKeyring(true);
        const TTestLogCapture log(AppLog());
        TStoppedKeyring stopped;
        Open(saved);
        Form().ButtonNext()->click();
        if (inTime) {
            ASSERT_TRUE(RunLoopUntil([&log] {
                return !log.Lines().filter(QStringLiteral("waiting for the saved password from the keyring")).isEmpty();
            }));
            stopped.Continue();
        } else {
            TTestModalAnswerer errors(PressEnter);
            auto* proxyLogin = dynamic_cast<TWizardProxyLoginFrame*>(Form().PresentedFrame());
            ASSERT_TRUE(RunLoopUntil(
                [&] {
                    proxyLogin = dynamic_cast<TWizardProxyLoginFrame*>(Form().PresentedFrame());
                    return proxyLogin != nullptr;
                },
                waitLimit));
            EXPECT_TRUE(proxyLogin->PasswordEdit()->text().isEmpty());
            // The user name is known: the password's edit waits for the keyboard, and keeps the focus
            // when the late password fills it, so that Enter goes on.
            EXPECT_EQ(FocusedName(), QStringLiteral("PasswordEdit"));
            stopped.Continue();
            ASSERT_TRUE(RunLoopUntil([&] { return proxyLogin->PasswordEdit()->text() == QStringLiteral("proxyheslo"); }));
            EXPECT_EQ(FocusedName(), QStringLiteral("PasswordEdit"));
            fWizard->PressKey(Qt::Key_Return);
        }
        WaitForProducts();
    }
}
