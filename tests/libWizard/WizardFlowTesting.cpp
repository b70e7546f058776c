/*
 * Runs one demo service for the whole suite, points the wizards at it through two environment
 * variables, and opens a wizard window on a configuration file written beforehand. Open comes
 * first in a test: it sets fLogin, which Login types into, and fConfigBefore, which tests compare
 * the file with later.
 */
#include "WizardFlowTesting.h"

#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TProxyDirectRouting.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

BrumoDemoProcess* WizardFlowTest::gBrumo = nullptr;

QByteArray ConfigFileContents()
{
    QFile file(TheDorrik()->ConfigFilePath());
    // A path that cannot be opened for reading, such as a folder in the file's place, counts as
    // missing too.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WizardFlowTest::SetUpTestSuite()
{
    gBrumo = new BrumoDemoProcess();
    ASSERT_TRUE(gBrumo->IsServing()) << gBrumo->Failure().toStdString();
    UseService(*gBrumo);
}

void WizardFlowTest::UseService(const BrumoDemoProcess& aService)
{
    qputenv("ZBERNIK_EXTRA_CA_FILE", aService.CaCertificatePath().toUtf8());
    qputenv("ZBERNIK_BRUMO_SK_HOST", aService.Host().toUtf8());
}

void WizardFlowTest::TearDownTestSuite()
{
    qunsetenv("ZBERNIK_BRUMO_SK_HOST");
    qunsetenv("ZBERNIK_EXTRA_CA_FILE");
    delete gBrumo;
    gBrumo = nullptr;
}

void WizardFlowTest::Open(const Ref<YProxyRouting>& aRouting, const Ref<YQuonAuthorization>& aSaved)
{
    Open(TDorrikConfig::Create(aSaved, aRouting, nullptr));
}

void WizardFlowTest::Open(const Ref<YDorrikConfig>& aConfig)
{
    fWizard = std::make_unique<TTestWizard>([this, aConfig](TWizardForm* aForm) {
        aConfig->SaveToFile(TheDorrik()->ConfigFilePath());
        return TWizardCoordinator::Create(aForm, bcRelease, [this](const QUrl& anUrl) {
            fOpenedUrls += anUrl;
            return true;
        });
    });
    // A test may open several windows in turn, so the flag starts anew with each.
    fClosed = false;
    QObject::connect(&Form(), &TWizardForm::Closed, [this] { fClosed = true; });
    fLogin = fWizard->WaitForFrame<TWizardQuonLoginFrame>();
    ASSERT_NE(fLogin, nullptr);
    // Taken before a login, so that comparing the bytes later shows whether the login wrote
    // anything.
    fConfigBefore = ConfigFileContents();
}

void WizardFlowTest::Login(const QString& aUserId, const QString& aPassword, bool aSave)
{
    fLogin->UserIdEdit()->setText(aUserId);
    fLogin->PasswordEdit()->setText(aPassword);
    fLogin->SaveAuthorizationCheckBox()->setChecked(aSave);
    Form().ButtonNext()->click();
}

TWizardSelectProductFrame* WizardFlowTest::LoginToProducts()
{
    Open(TProxyDirectRouting::Create());
    TTestModalAnswerer errors(PressEnter);
    Login(QStringLiteral("demo"), QStringLiteral("demo"), false);
    // A message during the login would make the count differ from 0 and fail the test.
    return WaitFor<TWizardSelectProductFrame>(errors, 0);
}

QString WizardFlowTest::FocusedName() const
{
    const QWidget* focused = fWizard->Form().focusWidget();
    return focused ? focused->objectName() : QString();
}
