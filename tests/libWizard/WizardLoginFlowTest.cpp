// The whole wizard from the login to the download in the real window with the real coordinator, against
// brumo-demo and tinyproxy.
#include "Quon.h"
#include "TClickableLabel.h"
#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TDorrikKeyring.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TQuonAuthorization.h"
#include "TWizardCoordinator.h"
#include "TWizardDownloadProductFrame.h"
#include "TWizardFetchProductsFrame.h"
#include "TWizardInstallOrSaveFrame.h"
#include "TWizardProductsView.h"
#include "TWizardProxyLoginFrame.h"
#include "TWizardProxyRoutingDialog.h"
#include "TWizardQuonLoginFrame.h"
#include "TWizardSelectProductFrame.h"
#include "TestFileSizeLimit.h"
#include "TestLogCapture.h"
#include "TestModal.h"
#include "TestProxy.h"
#include "TestSupport.h"
#include "TestWizard.h"
#include "WizardFlowTesting.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// Reads the file anew at each call, so the expectations see what is on disk and not what the
// coordinator holds in memory.
Ref<YDorrikConfig> SavedConfig()
{
    return TDorrikConfig::LoadFromFile(TheDorrik()->ConfigFilePath());
}

using WizardLoginFlowTest = WizardFlowTest;

} // namespace

TEST_F(WizardLoginFlowTest, RightPasswordListsTheProductsAndSavesTheConfiguration)
{
    Open(TProxyDirectRouting::Create());
    TTestModalAnswerer errors(PressEnter);
    // The ID is typed with blanks around it: the login has to succeed all the same, and the saved
    // ID has to be demo without them.
    Login(QStringLiteral(" demo "), QStringLiteral("demo"), true);
    const auto* products = WaitFor<TWizardSelectProductFrame>(errors, 0);
    ASSERT_NE(products, nullptr);
    // Valid subscriptions first, names in natural order.
    QStringList listed;
    const QAbstractItemModel* model = products->ProductsView()->model();
    // The name comes from the view's model and the license number from the product list at the
    // same index, so the comparison also fails when the two are ordered differently.
    for (int row = 0; row < model->rowCount(); ++row)
        listed.append(
            model->index(row, 0).data().toString() + u' ' + products->Products()->Items(row)->LicenseNumber());
    // Alpha 9 comes fourth although 9 sorts before 10, because it opens the group of ended
    // subscriptions; by name alone it would be first.
    EXPECT_EQ(listed,
        QStringList({QStringLiteral("Alpha 10 DEMO-1010"), QStringLiteral("Beta Server UEP-0301"),
            QStringLiteral("Kavrel L/D + Doplnky DEMO-0534"), QStringLiteral("Alpha 9 DEMO-0904"),
            QStringLiteral("Gama Účtovníctvo DEMO-0200")}));
    // The fetching page goes once the loop has run; the login page stays below.
    EXPECT_TRUE(RunLoopUntil([&] { return Form().Frames().size() == 2; }));
    // No keyring on this bus: the file keeps the password obscured once the keyring has failed.
    EXPECT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
    const Ref<YDorrikConfig> config = SavedConfig();
    ASSERT_TRUE(config->QuonAuthorization());
    EXPECT_EQ(config->QuonAuthorization()->UserId(), QStringLiteral("demo"));
    EXPECT_EQ(config->QuonAuthorization()->Password(), QStringLiteral("demo"));
    EXPECT_TRUE(config->ProxyRouting().As<YProxyDirectRouting>());
    EXPECT_FALSE(config->ProxyAuthorization());

    // The chosen product goes on to the download.
    products->ProductsView()->setCurrentIndex(model->index(1, 0));
    Form().ButtonNext()->click();
    // No event loop runs between the click and this cast, so the download page has to be pushed
    // within the click itself.
    const auto* download = dynamic_cast<TWizardDownloadProductFrame*>(Form().PresentedFrame());
    ASSERT_NE(download, nullptr);
    // The call is only started here: the test ends and takes the window down without waiting for
    // it.
    EXPECT_TRUE(download->CurrentTask());
}

// Alpha 10: four files of about 50 MB together and an installer configuration.
TEST_F(WizardLoginFlowTest, DownloadShowsItsProgressAndAddsTheDescription)
{
    auto* products = LoginToProducts();
    ASSERT_NE(products, nullptr);
    // The answerer inside LoginToProducts is gone when that returns, so the download needs one of
    // its own, which counts from 0.
    TTestModalAnswerer errors(PressEnter);
    products->ProductsView()->setCurrentIndex(products->ProductsView()->model()->index(0, 0));
    Form().ButtonNext()->click();
    auto* download = dynamic_cast<TWizardDownloadProductFrame*>(Form().PresentedFrame());
    ASSERT_NE(download, nullptr);
    // Kept in a Ref of the test's own, because the last check reads the state after the download
    // page has gone.
    const Ref<YTaskbarProgress> taskbar = download->TaskbarProgress();
    EXPECT_EQ(taskbar->State(), psIndeterminate);
    auto* bar = download->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    auto* label = download->findChild<QLabel*>(QStringLiteral("ProgressLabel"));
    QList<int> values;
    QStringList labels;
    // The page goes away when the download is done, so the values and texts are collected as they
    // change. With bar as the context object the connection ends together with the bar.
    // QProgressBar emits valueChanged only for a value that differs from the last one, so repeats
    // are not in the list.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int aValue) {
        values.append(aValue);
        labels.append(label->text());
        EXPECT_EQ(taskbar->State(), psDeterminate);
    });
    ASSERT_NE(WaitFor<TWizardInstallOrSaveFrame>(errors, 0), nullptr);
    ASSERT_FALSE(values.isEmpty());
    // The bar counts thousandths of the whole: half of the bytes would give 500. One value
    // strictly between 0 and 1000 shows that it moved during the download and did not just jump to
    // its end.
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int aValue) { return aValue > 0 && aValue < 1000; }));
    EXPECT_EQ(values.last(), 1000);
    EXPECT_EQ(taskbar->Position(), 1000);
    EXPECT_TRUE(labels.last().endsWith(QStringLiteral(" / 52.4 MB"))) << labels.last().toStdString();
    const Ref<YQuonFileList> files = Coordinator()->InstallationFiles();
    QStringList names;
    for (int i = 0; i < files->Count(); ++i)
        names.append(files->Items(i)->Name());
    // The order matters: the service's four files, then the installer configuration, and last the
    // description that is added to them.
    EXPECT_EQ(names,
        QStringList({QStringLiteral("setup.exe"), QStringLiteral("data1.cab"), QStringLiteral("data2.cab"),
            QStringLiteral("data3.cab"), QStringLiteral("install.txi"), QStringLiteral("Popis inštalácie.htm")}));
    EXPECT_EQ(Coordinator()->InstallStartFileName(), QStringLiteral("setup.exe"));
    // The product page stays below; the download page is gone, and with it the taskbar's bar.
    EXPECT_TRUE(RunLoopUntil([&] { return Form().Frames().size() == 3; }));
    EXPECT_TRUE(RunLoopUntil([&] { return taskbar->State() == psHidden; }));
}

TEST_F(WizardLoginFlowTest, BackWhilePreparingOrDownloadingCancelsTheCall)
{
    auto* products = LoginToProducts();
    ASSERT_NE(products, nullptr);
    TTestModalAnswerer errors(PressEnter);
    for (const bool whileDownloading : {false, true}) {
        SCOPED_TRACE(whileDownloading ? "downloading" : "preparing");
        products->ProductsView()->setCurrentIndex(products->ProductsView()->model()->index(0, 0));
        // After Back, Next waits until the canceled call has ended.
        ASSERT_TRUE(RunLoopUntil([this] { return Form().ButtonNext()->isEnabled(); }));
        // The download waits after its first file, so that Back comes while it runs.
        TTestLogCapture quon(QuonLog());
        if (whileDownloading)
            quon.HoldAtMatch(QStringLiteral("I DownloadFiles: \".*\": Received=.*"));
        Form().ButtonNext()->click();
        auto* download = dynamic_cast<TWizardDownloadProductFrame*>(Form().PresentedFrame());
        ASSERT_NE(download, nullptr);
        if (whileDownloading) {
            const auto* bar = download->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
            // Both conditions are needed. The visible bar tells that the page has left its
            // preparing state, the held log line that the call is still under way, so Back meets a
            // running download and not a finished one.
            ASSERT_TRUE(RunLoopUntil([&] { return bar->isVisible() && quon.Held(); }));
        }
        // Taken before Back, since the page leaves the stack with it while the task's canceled
        // flag is read afterwards.
        const Ref<YQuonInternalTask> task = download->CurrentTask().As<YQuonInternalTask>();
        ASSERT_TRUE(task);
        const Ref<YTaskbarProgress> taskbar = download->TaskbarProgress();
        EXPECT_NE(taskbar->State(), psHidden);
        Form().ButtonBack()->click();
        // Nothing runs the loop after the click, so Back itself has to cancel the task, hide the
        // taskbar's bar and present the product page.
        EXPECT_TRUE(task->Canceled());
        EXPECT_EQ(taskbar->State(), psHidden);
        EXPECT_EQ(Form().PresentedFrame(), products);
    }
    // Another whole download later, the canceled calls have ended without a word.
    products->ProductsView()->setCurrentIndex(products->ProductsView()->model()->index(0, 0));
    ASSERT_TRUE(RunLoopUntil([this] { return Form().ButtonNext()->isEnabled(); }));
    Form().ButtonNext()->click();
    // The answerer lives through the whole test, so the count of 0 covers the two canceled rounds
    // as well: a late message from either would make it 1.
    EXPECT_NE(WaitFor<TWizardInstallOrSaveFrame>(errors, 0), nullptr);
}

// Gama: the service refuses its download (the product page itself lets no ended subscription through).
TEST_F(WizardLoginFlowTest, RefusedDownloadComesBackToTheProductPage)
{
    auto* products = LoginToProducts();
    ASSERT_NE(products, nullptr);
    TTestModalAnswerer errors(PressEnter);
    Ref<YQuonProduct> gama;
    for (int i = 0; i < products->Products()->Count(); ++i)
        if (products->Products()->Items(i)->LicenseNumber() == QStringLiteral("DEMO-0200"))
            gama = products->Products()->Items(i);
    ASSERT_TRUE(gama);
    // Goes straight to the coordinator, past the selection in the view and the Next button.
    dynamic_cast<TWizardCoordinator*>(Form().Coordinator().Get())->ProductSelectionDone(gama);
    // The product page was already on top before the call, so the page alone would not tell that
    // the refusal has come; the awaited message does. The compared pointers show that it is the
    // same page and not a new one.
    EXPECT_EQ(WaitFor<TWizardSelectProductFrame>(errors, 1), products);
    EXPECT_TRUE(errors.Seen()[0].Text.contains(QStringLiteral("Predplatné tohto produktu skončilo")))
        << errors.Seen()[0].Text.toStdString();
}

// A company whose password changes on the service between the list and the download: the download
// is refused as a wrong login, so the wizard asks for the password again.
TEST_F(WizardLoginFlowTest, DownloadRefusedForAChangedPasswordComesBackToTheLoginPage)
{
    // Declared before the service and so destroyed after it: the catalogue stays in place for as
    // long as the service runs.
    const QTemporaryDir folder;
    const QString catalogPath = folder.filePath(QStringLiteral("catalogue.json"));
    // Writes the whole catalogue anew, with nothing but the password changing between calls. The
    // password goes into the JSON as it stands, so it must hold no quote or backslash. The file is
    // closed when the lambda returns, which puts the text on disk before the service starts or
    // reloads.
    const auto writeCatalog = [&](const char* aPassword) {
        QFile file(catalogPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(R"({"ServiceUnavailableMessage": null, "Users": [{"UserId": "zmena", "Password": ")")
            + aPassword + R"(", "Company": {"Name": "Zmena, s.r.o.", "IC": "11223344"}, "Products": [{"Name": "Delta",
              "Version": "1.0.0", "ReleaseDate": null, "LicenseNumber": "DELTA-1", "SubscriptionEndDate": "2030-12-31",
              "SubscriptionValid": true, "Files": [{"Name": "setup.exe", "Size": 1024}],
              "InstallationStartFileName": "setup.exe", "InstallTxi": null, "DownloadUnavailableMessage": null}]}]})");
    };
    writeCatalog("staré heslo");
    BrumoDemoProcess brumo({QStringLiteral("--catalog"), catalogPath});
    ASSERT_TRUE(brumo.IsServing()) << brumo.Failure().toStdString();
    UseService(brumo);
    // A failed ASSERT leaves the test by a return, so the suite's own service is put back by a
    // guard. Without it the tests that follow would address a service that has ended.
    const auto restore = qScopeGuard([] { UseService(*gBrumo); });

    Open(TProxyDirectRouting::Create());
    TTestModalAnswerer errors(PressEnter);
    Login(QStringLiteral("zmena"), QStringLiteral("staré heslo"), false);
    auto* products = WaitFor<TWizardSelectProductFrame>(errors, 0);
    ASSERT_NE(products, nullptr);
    writeCatalog("nové heslo");
    // From here on the service knows only the new password, while the wizard goes on with the one
    // typed at the login.
    ASSERT_TRUE(brumo.ReloadCatalog());

    products->ProductsView()->setCurrentIndex(products->ProductsView()->model()->index(0, 0));
    Form().ButtonNext()->click();
    // The same login page as at the start, not a fresh one: that is why the user ID is still
    // filled in below, while the password has been cleared.
    ASSERT_EQ(WaitFor<TWizardQuonLoginFrame>(errors, 1), fLogin);
    EXPECT_TRUE(errors.Seen()[0].Text.contains(QStringLiteral("Nesprávne prihlasovacie údaje")))
        << errors.Seen()[0].Text.toStdString();
    EXPECT_TRUE(RunLoopUntil([&] { return Form().Frames().size() == 1; }));
    EXPECT_EQ(fLogin->UserIdEdit()->text(), QStringLiteral("zmena"));
    EXPECT_EQ(fLogin->PasswordEdit()->text(), QString());
    EXPECT_EQ(FocusedName(), QStringLiteral("PasswordEdit"));
}

TEST_F(WizardLoginFlowTest, WrongPasswordComesBackToTheLoginPage)
{
    Open(TProxyDirectRouting::Create(), TQuonAuthorization::Create(QStringLiteral("demo"), QStringLiteral("demo")));
    TTestModalAnswerer errors(PressEnter);
    // Saving is asked for together with a password that the service refuses, so the unchanged file
    // at the end shows that nothing is written for a login that failed.
    Login(QStringLiteral("demo"), QStringLiteral("zle heslo"), true);
    ASSERT_EQ(WaitFor<TWizardQuonLoginFrame>(errors, 1), fLogin);
    EXPECT_TRUE(errors.Seen()[0].Text.contains(QStringLiteral("Nesprávne prihlasovacie údaje")))
        << errors.Seen()[0].Text.toStdString();
    EXPECT_EQ(fLogin->PasswordEdit()->text(), QString());
    EXPECT_EQ(FocusedName(), QStringLiteral("PasswordEdit"));
    EXPECT_EQ(ConfigFileContents(), fConfigBefore);
}

TEST_F(WizardLoginFlowTest, CredentialsNotAskedToBeSavedLeaveTheFile)
{
    Open(TProxyDirectRouting::Create(), TQuonAuthorization::Create(QStringLiteral("demo"), QStringLiteral("demo")));
    // Saved credentials check the box when the page opens, so the login below has to clear it.
    EXPECT_TRUE(fLogin->SaveAuthorizationCheckBox()->isChecked());
    TTestModalAnswerer errors(PressEnter);
    Login(QStringLiteral("demo"), QStringLiteral("demo"), false);
    ASSERT_NE(WaitFor<TWizardSelectProductFrame>(errors, 0), nullptr);
    // A cleared box does more than skip the saving: the credentials already in the file have to
    // go, while the routing stays.
    EXPECT_FALSE(SavedConfig()->QuonAuthorization());
    EXPECT_TRUE(SavedConfig()->ProxyRouting().As<YProxyDirectRouting>());
}

// The configuration file cannot be written: the login goes on to the products all the same, and the
// user is told once, over the window, where and why. A folder in the file's place stops root as well.
TEST_F(WizardLoginFlowTest, ConfigurationThatCannotBeWrittenIsToldOnceAndTheProductsCome)
{
    // Reason is the errno whose text the message has to quote. The full disk is played by a limit
    // on the file size, and a write beyond such a limit fails with EFBIG, not with ENOSPC.
    const struct {
        const char* Name;
        bool FullDisk;
        int Reason;
    } cases[] = {
        {"a folder in its place", false, EISDIR},
        {"a full disk", true, EFBIG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // One window at a time: each has a data home of its own.
        fWizard.reset();
        Open(TProxyDirectRouting::Create());
        const QString path = TheDorrik()->ConfigFilePath();
        if (!c.FullDisk) {
            // Open has just written a file at this path, and mkpath cannot make a folder where a
            // file stands. The inner folder keeps the outer one from being empty, so it cannot be
            // removed as an empty folder either.
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        }
        // An optional, so that the limit can begin after Open has written its file and end before
        // the expectations. In the folder case it stays empty, and the reset below does nothing.
        std::optional<TTestFileSizeLimit> diskFull;
        if (c.FullDisk) {
            diskFull.emplace(2);
            ASSERT_TRUE(diskFull->Applied());
        }
        QList<QWindow*> parents;
        // The parent is noted before PressEnter, which ends the dialog. A widget without a native
        // window has no windowHandle; it is noted as null and fails the comparison below.
        TTestModalAnswerer messages([&](QWidget* aModal) {
            parents.append(aModal->windowHandle() ? aModal->windowHandle()->transientParent() : nullptr);
            PressEnter(aModal);
        });
        Login(QStringLiteral("demo"), QStringLiteral("demo"), true);
        ASSERT_NE(WaitFor<TWizardSelectProductFrame>(messages, 1), nullptr);
        EXPECT_TRUE(RunLoopUntil([this] { return Form().Frames().size() == 2; }));
        EXPECT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
        // The limit holds until the keyring is idle, so that a write following the keyring's
        // answer would meet it too.
        diskFull.reset();

        // Counted again, because WaitFor looked before the keyring had finished and a second
        // message could have come since.
        ASSERT_EQ(messages.Seen().size(), 1u);
        const TModalView& message = messages.Seen()[0];
        EXPECT_EQ(message.ClassName, QStringLiteral("TMessageDialog"));
        EXPECT_EQ(parents, QList<QWindow*>{Form().windowHandle()});
        // The system's text depends on the locale, so the expected one is built from strerror and
        // not spelled out.
        EXPECT_TRUE(message.Text.startsWith(QStringLiteral("Nastavenia neboli uložené"))
            && message.Text.contains(QStringLiteral("Nastavenia sa nepodarilo uložiť do súboru %1: %2.")
                                         .arg(path, QString::fromLocal8Bit(std::strerror(c.Reason)))))
            << message.Text.toStdString();
        // On the full disk the old file has to be whole, byte for byte, not cut off at the limit.
        // In the other case the folder cannot be read as a file, which gives "(missing)".
        EXPECT_EQ(ConfigFileContents(), c.FullDisk ? fConfigBefore : QByteArray("(missing)"));
    }
}

TEST_F(WizardLoginFlowTest, BackWhileFetchingCancelsTheCall)
{
    Open(TProxyDirectRouting::Create());
    TTestModalAnswerer errors(PressEnter);
    // The password is wrong so that a canceled call which still reported its result would show:
    // its refusal would raise a message and break the count of 0 at the end.
    Login(QStringLiteral("demo"), QStringLiteral("zle heslo"), false);
    const auto* fetching = dynamic_cast<TWizardFetchProductsFrame*>(Form().PresentedFrame());
    ASSERT_NE(fetching, nullptr);
    // The test's own Ref, as the fetching page may be gone by the time the flag is read.
    const Ref<YQuonInternalTask> task = fetching->CurrentTask().As<YQuonInternalTask>();
    ASSERT_TRUE(task);
    Form().ButtonBack()->click();
    EXPECT_TRUE(task->Canceled());
    EXPECT_EQ(Form().PresentedFrame(), fLogin);
    // Next waits until the canceled call has ended; a whole login later, it has ended without a word.
    ASSERT_TRUE(RunLoopUntil([this] { return Form().ButtonNext()->isEnabled(); }));
    Login(QStringLiteral("demo"), QStringLiteral("demo"), false);
    EXPECT_NE(WaitFor<TWizardSelectProductFrame>(errors, 0), nullptr);
}

TEST_F(WizardLoginFlowTest, ChangedRoutingThatFailsSavesNothing)
{
    Open(TProxyDirectRouting::Create());
    // A port on which nothing is expected to listen, so the connection to the proxy fails.
    const int deadPort = FreeLoopbackPort();
    {
        // The dialog is filled in and closed while the emit below is still running, so the
        // answerer has to be in place before it. The block ends its life before the one for the
        // error messages begins.
        TTestModalAnswerer dialog([deadPort](QWidget* aModal) {
            auto* routingDialog = dynamic_cast<TWizardProxyRoutingDialog*>(aModal);
            ASSERT_NE(routingDialog, nullptr);
            routingDialog->CustomRoutingRadioButton()->click();
            routingDialog->HostEdit()->setText(QStringLiteral("127.0.0.1"));
            routingDialog->PortEdit()->setText(QString::number(deadPort));
            routingDialog->OkButton()->click();
        });
        emit Form().LinkLabel()->Clicked();
        ASSERT_EQ(dialog.Seen().size(), 1u);
    }
    TTestModalAnswerer errors(PressEnter);
    Login(QStringLiteral("demo"), QStringLiteral("demo"), true);
    // The login page was on top before the login too, so it is the one awaited message that tells
    // the failure has come.
    EXPECT_EQ(WaitFor<TWizardQuonLoginFrame>(errors, 1), fLogin);
    EXPECT_EQ(ConfigFileContents(), fConfigBefore);
    // The new routing is not in the file, yet the coordinator keeps it in memory, so a further try
    // in this window would use it.
    const Ref<YProxyCustomRouting> routing = Coordinator()->ProxyConfig()->Routing().As<YProxyCustomRouting>();
    ASSERT_TRUE(routing);
    EXPECT_EQ(routing->Port(), deadPort);
    // The password stays, unlike after a refused login: the connection failed, and nothing has
    // found the password wrong.
    EXPECT_EQ(fLogin->PasswordEdit()->text(), QStringLiteral("demo"));
}

TEST_F(WizardLoginFlowTest, ProxyThatDemandsCredentials)
{
    const TestProxy proxy(QStringLiteral("proxyuser"), QStringLiteral("proxyheslo"));
    // This Open writes a configuration without proxy credentials, so the wizard has none at hand
    // when the proxy demands them.
    Open(TProxyCustomRouting::Create(QStringLiteral("127.0.0.1"), proxy.Port()));
    TTestModalAnswerer errors(PressEnter);
    Login(QStringLiteral("demo"), QStringLiteral("demo"), false);

    // No message: the proxy login page asks.
    auto* proxyLogin = WaitFor<TWizardProxyLoginFrame>(errors, 0);
    ASSERT_NE(proxyLogin, nullptr);
    EXPECT_EQ(FocusedName(), QStringLiteral("UserNameEdit"));

    // A wrong proxy password: the page again, its password cleared, the proxy's error shown.
    proxyLogin->UserNameEdit()->setText(QStringLiteral("proxyuser"));
    proxyLogin->PasswordEdit()->setText(QStringLiteral("zle"));
    Form().ButtonNext()->click();
    // One message and the same page object: the wrong password brings the existing page back and
    // does not stack a second one.
    ASSERT_EQ(WaitFor<TWizardProxyLoginFrame>(errors, 1), proxyLogin);
    EXPECT_TRUE(errors.Seen()[0].Text.contains(QStringLiteral("Prihlásenie k proxy serveru zlyhalo")))
        << errors.Seen()[0].Text.toStdString();
    EXPECT_EQ(proxyLogin->PasswordEdit()->text(), QString());
    EXPECT_EQ(FocusedName(), QStringLiteral("PasswordEdit"));

    // The right one: the products, and no proxy login page left in the stack.
    proxyLogin->PasswordEdit()->setText(QStringLiteral("proxyheslo"));
    proxyLogin->SaveAuthorizationCheckBox()->setChecked(true);
    Form().ButtonNext()->click();
    // The count is still 1, from the wrong password before; the accepted one must add no message.
    ASSERT_NE(WaitFor<TWizardSelectProductFrame>(errors, 1), nullptr);
    // Two pages are left, the login and the products. The keyring has to be idle as well before
    // the file is read, since the password is kept there only once the keyring has failed.
    ASSERT_TRUE(RunLoopUntil([&] { return Form().Frames().size() == 2 && !TDorrikKeyring::Busy(); }));
    const Ref<YDorrikConfig> config = SavedConfig();
    ASSERT_TRUE(config->ProxyAuthorization());
    EXPECT_EQ(config->ProxyAuthorization()->UserName(), QStringLiteral("proxyuser"));
    EXPECT_EQ(config->ProxyAuthorization()->Password(), QStringLiteral("proxyheslo"));
    // The first login was made with its saving box cleared, so the proxy's credentials are saved
    // and the service's are not: each page's box decides for its own.
    EXPECT_FALSE(config->QuonAuthorization());
    Form().ButtonBack()->click();
    // Back from the products leads straight to the first login page, past the proxy login that was
    // answered in between.
    EXPECT_EQ(Form().PresentedFrame(), fLogin);
}
