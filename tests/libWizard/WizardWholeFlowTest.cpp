// The wizard's last steps in the real window with the real coordinator against brumo-demo: installing
// from a new temporary folder (kept among the downloads when nothing opens the start file), saving into a folder shown
// in the file manager, a saving that fails, Back from the last pages and Cancel while saving. The home, desktop and
// temporary folder are the test's own.
#include "Quon.h"
#include "TDorrik.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TQuonTask.h"
#include "TVellLog.h"
#include "TWizardDownloadProductFrame.h"
#include "TWizardInstallOrSaveFrame.h"
#include "TWizardProductsView.h"
#include "TWizardProxyLoginFrame.h"
#include "TWizardSaveFilesFrame.h"
#include "TWizardSelectFolderFrame.h"
#include "TestFileManager.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "TestLogCapture.h"
#include "TestProxy.h"
#include "TestSessionBus.h"
#include "TestSupport.h"
#include "Wapi.h"
#include "WizardFlowTesting.h"
#include "YQuonFile.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// Kavrel L/D + Doplnky: a small download of two files, whose folder name drops the "+" part.
const QString kLicenseNumber = QStringLiteral("DEMO-0534");

// The device of the file system that holds aPath.
dev_t DeviceOf(const QString& aPath)
{
    struct stat status { };
    return ::stat(QFile::encodeName(aPath).constData(), &status) == 0 ? status.st_dev : 0;
}

// The name of a folder made in the download cache for an installation.
const QRegularExpression kNewFolderName(QStringLiteral("^0[0-9]{7}$"));

// The file manager is asked on a session bus of the test program's own, also when the pages of
// earlier tests of the program used the session bus first.
[[maybe_unused]] const ::testing::Environment* const gSessionBus
    = ::testing::AddGlobalTestEnvironment(new PrivateSessionBusEnvironment());

class WizardWholeFlowTest : public WizardFlowTest
{
protected:
    // The window goes before the test's home does.
    void TearDown() override { fWizard.reset(); }

    // The product (the small one unless told) chosen on the product page and downloaded: the
    // install-or-save page.
    TWizardInstallOrSaveFrame* Download(
        TWizardSelectProductFrame* aProducts, const QString& aLicenseNumber = kLicenseNumber)
    {
        if (!aProducts)
            return nullptr;
        for (int row = 0; row < aProducts->Products()->Count(); ++row)
            if (aProducts->Products()->Items(row)->LicenseNumber() == aLicenseNumber)
                aProducts->ProductsView()->setCurrentIndex(aProducts->ProductsView()->model()->index(row, 0));
        TTestModalAnswerer errors(PressEnter);
        Form().ButtonNext()->click();
        auto* choice = WaitFor<TWizardInstallOrSaveFrame>(errors, 0);
        // The download page below goes once the loop has run, as it does long before a user clicks.
        EXPECT_TRUE(RunLoopUntil([this] { return Form().Frames().size() == 3; }));
        return choice;
    }

    // Logged in as demo through aProxy, whose credentials are given on the proxy login page: the product page.
    TWizardSelectProductFrame* LoginThroughProxyToProducts(const TestProxy& aProxy)
    {
        Open(TProxyCustomRouting::Create(QStringLiteral("127.0.0.1"), aProxy.Port()));
        TTestModalAnswerer errors(PressEnter);
        Login(QStringLiteral("demo"), QStringLiteral("demo"), false);
        auto* proxyLogin = WaitFor<TWizardProxyLoginFrame>(errors, 0);
        if (!proxyLogin)
            return nullptr;
        proxyLogin->UserNameEdit()->setText(QStringLiteral("proxyuser"));
        proxyLogin->PasswordEdit()->setText(QStringLiteral("proxyheslo"));
        Form().ButtonNext()->click();
        return WaitFor<TWizardSelectProductFrame>(errors, 0);
    }

    // The save option and Next: the folder page.
    TWizardSelectFolderFrame* ChooseSave(TWizardInstallOrSaveFrame* aChoice)
    {
        aChoice->SaveRadioButton()->click();
        EXPECT_EQ(Form().ButtonNext()->text(), QStringLiteral("&Ďalej >"));
        Form().ButtonNext()->click();
        return dynamic_cast<TWizardSelectFolderFrame*>(Form().PresentedFrame());
    }

    // The names of the installation files, sorted as a folder lists them.
    QStringList InstallationFileNames()
    {
        QStringList names;
        const Ref<YQuonFileList> files = Coordinator()->InstallationFiles();
        for (int i = 0; i < files->Count(); ++i)
            names.append(files->Items(i)->Name());
        names.sort();
        return names;
    }

    // Whether every downloaded file of the list is where the list says.
    bool ListedFilesThere()
    {
        const Ref<YQuonFileList> files = Coordinator()->InstallationFiles();
        for (int i = 0; i < files->Count(); ++i)
            if (!files->Items(i)->Content() && !QFileInfo::exists(files->Items(i)->Path()))
                return false;
        return true;
    }

    TTestHome fHome;
};

// Saving into a folder on another file system than the test's home, in whose download cache the
// downloaded files wait, so that saving copies them; skipped where /dev/shm is no other file system.
class WizardCopyingSaveTest : public WizardWholeFlowTest
{
protected:
    void SetUp() override
    {
        if (!fOther.isValid() || DeviceOf(fOther.path()) == DeviceOf(fHome.TempPath()))
            GTEST_SKIP() << "/dev/shm is no other file system here: saving would not copy";
    }

    // The saving into fFolder typed on the folder page, held when the second file is about to be
    // copied, after the first is there: the folder page, or nil when it did not get there.
    TWizardSelectFolderFrame* StartHeldSaving()
    {
        TWizardSelectFolderFrame* folderPage = ChooseSave(Download(LoginToProducts()));
        if (!folderPage)
            return nullptr;
        folderPage->CustomFolderRadioButton()->click();
        folderPage->CustomFolderEdit()->setText(fFolder);
        fLog.HoldAtMatch(QStringLiteral("I SaveFilesToFolder: SavingFile: \".*/Doplnky\\.zip\""));
        Form().ButtonNext()->click();
        const bool held = RunLoopUntil([this] { return fLog.Held(); });
        return held && QFile::exists(fFolder + QStringLiteral("/Setup.exe")) ? folderPage : nullptr;
    }

    QTemporaryDir fOther{QStringLiteral("/dev/shm/zbernik-test-XXXXXX")};
    const QString fFolder = fOther.filePath(QStringLiteral("Inštalácie"));
    TTestLogCapture fLog{QuonLog()};
};

} // namespace

TEST_F(WizardWholeFlowTest, InstallSavesIntoANewTemporaryFolderAndClosesOnceTheStartFileIsOpened)
{
    const TestProxy proxy(QStringLiteral("proxyuser"), QStringLiteral("proxyheslo"));
    const struct {
        const char* Name;
        std::function<TWizardSelectProductFrame*()> ToProducts;
    } routes[] = {
        {"direct", [this] { return LoginToProducts(); }},
        {"through a proxy with credentials", [&] { return LoginThroughProxyToProducts(proxy); }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.Name);
        const qsizetype openedBefore = fXdgOpen.Opened().size();
        TWizardInstallOrSaveFrame* choice = Download(route.ToProducts());
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(Form().ButtonNext()->text(), QStringLiteral("&Inštalovať"));
        bool closed = false;
        QObject::connect(&Form(), &TWizardForm::Closed, [&closed] { closed = true; });
        TTestModalAnswerer errors(PressEnter);
        // Like an installer that takes a while to come up.
        fXdgOpen.Hold();
        Form().ButtonNext()->click();
        EXPECT_NE(dynamic_cast<TWizardSaveFilesFrame*>(Form().PresentedFrame()), nullptr);

        ASSERT_TRUE(RunLoopUntil([&] { return fXdgOpen.Opened().size() > openedBefore; }));
        const QString folder = Coordinator()->InstallationFolderPath();
        const QString name = QDir(folder).dirName();
        EXPECT_TRUE(kNewFolderName.match(name).hasMatch()) << name.toStdString();
        EXPECT_EQ(folder, fHome.DownloadCachePath() + name + QStringLiteral("/"));
        EXPECT_EQ(EntriesOf(folder), InstallationFileNames());
        EXPECT_TRUE(EntriesOf(folder).contains(QStringLiteral("Popis inštalácie.htm")));
        // The service names the start file "SETUP.EXE"; the saved file is "Setup.exe".
        EXPECT_EQ(fXdgOpen.Opened().mid(openedBefore), QStringList{folder + QStringLiteral("Setup.exe")});
        // Until the desktop has said that the file is opened, the window waits on the saving page.
        EXPECT_TRUE(Form().isVisible());
        EXPECT_FALSE(closed);
        EXPECT_NE(dynamic_cast<TWizardSaveFilesFrame*>(Form().PresentedFrame()), nullptr);

        fXdgOpen.Release();
        EXPECT_TRUE(RunLoopUntil([&closed] { return closed; }));
        EXPECT_TRUE(errors.Seen().empty());
        EXPECT_EQ(EntriesOf(folder), InstallationFileNames());
        EXPECT_TRUE(fOpenedUrls.isEmpty());
    }
}

// Nothing on this computer opens the start file: the files move out of the download cache into a new
// folder among the user's downloads, named after the product, which the message names and the file
// manager shows.
TEST_F(WizardWholeFlowTest, InstallWhoseStartFileCannotBeOpenedKeepsTheFilesInTheDownloadFolder)
{
    const TTestFileManager fileManager(PrivateSessionBus::Instance().Address());
    ASSERT_TRUE(fileManager.Registered());
    const QString home = QFile::decodeName(qgetenv("HOME")) + QStringLiteral("/");
    const struct {
        const char* Name;
        const char* End;
        std::function<void()> Prepare;
        QString DownloadFolder;
        const char* NameSuffix;
    } cases[] = {
        {"no application for the file, no download folder set", "exit 3", [] {}, home + QStringLiteral("Downloads/"),
            ""},
        // The product's folder that is there stays untouched.
        {"the application failed, the download folder of user-dirs.dirs", "exit 4",
            [&home] {
                QFile dirs(QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs"));
                ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
                dirs.write("XDG_DOWNLOAD_DIR=\"$HOME/Stiahnuté\"\n");
                dirs.close();
                const QString taken = home + QStringLiteral("Stiahnuté/Kavrel-LD 5.02.034");
                ASSERT_TRUE(QDir().mkpath(taken));
                QFile mine(taken + QStringLiteral("/Setup.exe"));
                ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
            },
            home + QStringLiteral("Stiahnuté/"), " (1)"},
        // Last: the folders of the case before are there.
        {"the opener crashed", "kill -SEGV $$", [] {}, home + QStringLiteral("Stiahnuté/"), " (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Prepare();
        fXdgOpen.EndWith(QString::fromLatin1(c.End));
        const qsizetype openedBefore = fXdgOpen.Opened().size();
        TWizardInstallOrSaveFrame* choice = Download(LoginToProducts());
        ASSERT_NE(choice, nullptr);
        bool closed = false;
        QObject::connect(&Form(), &TWizardForm::Closed, [&closed] { closed = true; });
        bool visibleWithTheMessage = false;
        TTestModalAnswerer messages([this, &visibleWithTheMessage](QWidget* aModal) {
            visibleWithTheMessage = Form().isVisible();
            PressEnter(aModal);
        });
        Form().ButtonNext()->click();

        ASSERT_TRUE(RunLoopUntil([&messages] { return !messages.Seen().empty(); }));
        EXPECT_TRUE(visibleWithTheMessage);
        ASSERT_TRUE(RunLoopUntil([&closed] { return closed; }));
        const QStringList opened = fXdgOpen.Opened().mid(openedBefore);
        ASSERT_EQ(opened.size(), 1);
        const QString cacheFolder = QFileInfo(opened[0]).path();
        EXPECT_EQ(cacheFolder, fHome.DownloadCachePath() + QDir(cacheFolder).dirName());
        EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/Setup.exe"))) << opened[0].toStdString();
        // The cache keeps no copy: the sweep of old entries cannot take the only one.
        EXPECT_FALSE(QFileInfo::exists(cacheFolder));
        EXPECT_TRUE(EntriesOf(fHome.DownloadCachePath()).filter(kNewFolderName).isEmpty())
            << EntriesOf(fHome.DownloadCachePath()).join(',').toStdString();

        const QString folder
            = c.DownloadFolder + QStringLiteral("Kavrel-LD 5.02.034") + QString::fromLatin1(c.NameSuffix);
        EXPECT_EQ(Coordinator()->InstallationFolderPath(), folder);
        EXPECT_EQ(EntriesOf(folder), InstallationFileNames());
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("/Setup.exe")).size(), 1048576);
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("/Doplnky.zip")).size(), 524288);
        ASSERT_EQ(messages.Seen().size(), 1);
        const TModalView& message = messages.Seen()[0];
        EXPECT_EQ(message.ClassName, QStringLiteral("TMessageDialog"));
        EXPECT_TRUE(message.Text.startsWith(QStringLiteral("Inštaláciu sa nepodarilo spustiť")))
            << message.Text.toStdString();
        EXPECT_TRUE(message.Text.contains(
            QStringLiteral("Súbor Setup.exe sa na tomto počítači nedá otvoriť, preto sa inštalácia nespustila.")))
            << message.Text.toStdString();
        EXPECT_TRUE(message.Text.contains(
            QStringLiteral("Inštalačné súbory sú uložené v priečinku „") + folder + QStringLiteral("“")))
            << message.Text.toStdString();
        EXPECT_TRUE(RunLoopUntil([&fileManager] { return !fileManager.Calls().isEmpty(); }));
        EXPECT_EQ(fileManager.Calls().last(),
            "org.freedesktop.FileManager1.ShowFolders ass " + QUrl::fromLocalFile(folder).toString());
        EXPECT_TRUE(fOpenedUrls.isEmpty());
    }
    EXPECT_EQ(EntriesOf(home + QStringLiteral("Stiahnuté/Kavrel-LD 5.02.034")), QStringList{"Setup.exe"});
    EXPECT_EQ(QFileInfo(home + QStringLiteral("Stiahnuté/Kavrel-LD 5.02.034/Setup.exe")).size(), 0);
}

// The saved files leave no page that offers Back or Cancel: the window goes at once, and the program
// ends once a file manager that is slow to open its window has answered.
TEST_F(WizardWholeFlowTest, SaveToANewDesktopFolderShowsItInTheFileManager)
{
    const TTestFileManager fileManager(PrivateSessionBus::Instance().Address(), std::chrono::seconds(1));
    ASSERT_TRUE(fileManager.Registered());
    TWizardSelectFolderFrame* folderPage = ChooseSave(Download(LoginToProducts()));
    ASSERT_NE(folderPage, nullptr);
    EXPECT_TRUE(folderPage->DesktopFolderName().startsWith(QStringLiteral("Kavrel-LD ")))
        << folderPage->DesktopFolderName().toStdString();
    const QString folder = fHome.DesktopPath() + folderPage->DesktopFolderName();
    TTestModalAnswerer errors(PressEnter);
    Form().ButtonNext()->click();

    ASSERT_TRUE(RunLoopUntil([this] { return !Form().isVisible(); }));
    EXPECT_FALSE(fClosed);
    EXPECT_EQ(Coordinator()->InstallationFolderPath(), folder);
    EXPECT_EQ(EntriesOf(folder), InstallationFileNames());
    EXPECT_TRUE(EntriesOf(folder).contains(QStringLiteral("Popis inštalácie.htm")));
    ASSERT_TRUE(RunLoopUntil([this] { return fClosed; }));
    EXPECT_EQ(fileManager.Calls(),
        QStringList{"org.freedesktop.FileManager1.ShowFolders ass " + QUrl::fromLocalFile(folder).toString()});
    EXPECT_TRUE(fOpenedUrls.isEmpty());
    EXPECT_TRUE(errors.Seen().empty());
}

// From the login to the saved files by the keyboard alone: every page that comes has the focus where
// its user goes on, a working page has it itself.
TEST_F(WizardWholeFlowTest, KeyboardAloneLeadsFromTheLoginToTheSavedFiles)
{
    const TTestFileManager fileManager(PrivateSessionBus::Instance().Address());
    ASSERT_TRUE(fileManager.Registered());
    // Each control that gets the focus, a page by its class.
    QStringList focused;
    const QMetaObject::Connection recorder
        = QObject::connect(qApp, &QApplication::focusChanged, [&focused](QWidget*, QWidget* aNow) {
              const QString name = !aNow         ? QString()
                  : aNow->objectName().isEmpty() ? QString::fromLatin1(aNow->metaObject()->className())
                                                 : aNow->objectName();
              if (!name.isEmpty() && (focused.isEmpty() || focused.last() != name))
                  focused.append(name);
          });
    const auto disconnect = qScopeGuard([&recorder] { QObject::disconnect(recorder); });
    Open(TProxyDirectRouting::Create());
    TTestModalAnswerer errors(PressEnter);
    QTest::keyClicks(Form().focusWidget(), QStringLiteral("demo"));
    fWizard->PressKey(Qt::Key_Tab);
    QTest::keyClicks(Form().focusWidget(), QStringLiteral("demo"));
    fWizard->PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    TWizardSelectProductFrame* products = WaitFor<TWizardSelectProductFrame>(errors, 0);
    ASSERT_NE(products, nullptr);
    int row = 0;
    while (row < products->Products()->Count() && products->Products()->Items(row)->LicenseNumber() != kLicenseNumber)
        ++row;
    for (int press = 0; press <= row; ++press)
        fWizard->PressKey(Qt::Key_Down);
    fWizard->PressKey(Qt::Key_Return);
    ASSERT_NE(WaitFor<TWizardInstallOrSaveFrame>(errors, 0), nullptr);
    fWizard->PressKey(Qt::Key_Down);
    fWizard->PressKey(Qt::Key_Return);
    ASSERT_NE(dynamic_cast<TWizardSelectFolderFrame*>(Form().PresentedFrame()), nullptr);
    fWizard->PressKey(Qt::Key_Return);

    ASSERT_TRUE(RunLoopUntil([this] { return fClosed; }));
    EXPECT_EQ(fileManager.Calls().size(), 1);
    EXPECT_TRUE(EntriesOf(Coordinator()->InstallationFolderPath()).contains(QStringLiteral("Popis inštalácie.htm")));
    EXPECT_EQ(focused,
        QStringList(
            {"UserIdEdit", "PasswordEdit", "TWizardFetchProductsFrame", "ProductsView", "TWizardDownloadProductFrame",
                "RunRadioButton", "SaveRadioButton", "DesktopFolderRadioButton", "TWizardSaveFilesFrame"}));
}

TEST_F(WizardWholeFlowTest, SavingIntoAnOccupiedFolderComesBackToTheFolderPageWithTheError)
{
    const QString occupied = fHome.DesktopPath() + QStringLiteral("Inštalácie");
    ASSERT_TRUE(QDir().mkpath(occupied));
    QFile mine(occupied + QStringLiteral("/moje.txt"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    TWizardSelectFolderFrame* folderPage = ChooseSave(Download(LoginToProducts()));
    ASSERT_NE(folderPage, nullptr);
    folderPage->CustomFolderRadioButton()->click();
    folderPage->CustomFolderEdit()->setText(occupied);
    TTestModalAnswerer errors(PressEnter);
    Form().ButtonNext()->click();

    ASSERT_EQ(WaitFor<TWizardSelectFolderFrame>(errors, 1), folderPage);
    EXPECT_TRUE(errors.Seen()[0].Html.contains(
        QStringLiteral("Vybraný priečinok <font color=\"#0000A4\">Inštalácie</font> nie je prázdny")))
        << errors.Seen()[0].Html.toStdString();
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(folderPage->isEnabled());
    EXPECT_TRUE(folderPage->CustomFolderRadioButton()->isChecked());
    EXPECT_EQ(folderPage->CustomFolderEdit()->text(), occupied);
    EXPECT_EQ(EntriesOf(occupied), QStringList{QStringLiteral("moje.txt")});
    EXPECT_TRUE(fOpenedUrls.isEmpty());
}

TEST_F(WizardWholeFlowTest, SavingForTheInstallationThatFailsComesBackToTheInstallOrSavePageAndLeavesNoFolder)
{
    const struct {
        const char* Name;
        std::function<void()> Spoil;
    } cases[] = {
        // The first file is in place when the second cannot be moved there, and goes again.
        {"a downloaded file gone before it is saved",
            [this] {
                const Ref<YQuonFileList> files = Coordinator()->InstallationFiles();
                for (int i = 0; i < files->Count(); ++i)
                    if (files->Items(i)->Name() == QStringLiteral("Doplnky.zip")) {
                        ASSERT_TRUE(QFile::remove(files->Items(i)->Path()));
                    }
            }},
        // Last: the cache stays blocked.
        {"a download cache in which no folder can be made",
            [this] {
                const QString blocked = fHome.TempPath() + QStringLiteral("súbor");
                QFile file(blocked);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                qputenv("XDG_CACHE_HOME", QFile::encodeName(blocked));
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fOpenedUrls.clear();
        TWizardInstallOrSaveFrame* choice = Download(LoginToProducts());
        ASSERT_NE(choice, nullptr);
        c.Spoil();
        TTestModalAnswerer errors(PressEnter);
        Form().ButtonNext()->click();

        ASSERT_EQ(WaitFor<TWizardInstallOrSaveFrame>(errors, 1), choice);
        EXPECT_TRUE(errors.Seen()[0].Html.contains(QStringLiteral("<b>Chyba pri ukladaní inštalačných súborov</b>")))
            << errors.Seen()[0].Html.toStdString();
        EXPECT_TRUE(Form().isVisible());
        EXPECT_TRUE(choice->RunRadioButton()->isChecked());
        EXPECT_EQ(Form().ButtonNext()->text(), QStringLiteral("&Inštalovať"));
        EXPECT_FALSE(QFileInfo::exists(Coordinator()->InstallationFolderPath()));
        EXPECT_TRUE(EntriesOf(fHome.DownloadCachePath()).filter(kNewFolderName).isEmpty())
            << EntriesOf(fHome.DownloadCachePath()).join(',').toStdString();
        EXPECT_TRUE(fOpenedUrls.isEmpty());
        EXPECT_TRUE(fXdgOpen.Opened().isEmpty());
    }
}

TEST_F(WizardWholeFlowTest, BackFromTheLastPagesGoesOneStepBackWithTheChoicesKept)
{
    TWizardSelectProductFrame* products = LoginToProducts();
    TWizardInstallOrSaveFrame* choice = Download(products);
    TWizardSelectFolderFrame* folderPage = ChooseSave(choice);
    ASSERT_NE(folderPage, nullptr);
    folderPage->CustomFolderRadioButton()->click();

    Form().ButtonBack()->click();
    EXPECT_EQ(Form().PresentedFrame(), choice);
    EXPECT_TRUE(choice->SaveRadioButton()->isChecked());
    EXPECT_EQ(Form().ButtonNext()->text(), QStringLiteral("&Ďalej >"));

    Form().ButtonBack()->click();
    EXPECT_EQ(Form().PresentedFrame(), products);
    EXPECT_EQ(Form().Frames().size(), 2);
}

TEST_F(WizardWholeFlowTest, CancelWhileSavingLeavesNothingBehind)
{
    for (const bool install : {true, false}) {
        SCOPED_TRACE(install ? "install" : "save");
        TWizardInstallOrSaveFrame* choice = Download(LoginToProducts());
        ASSERT_NE(choice, nullptr);
        if (!install) {
            ASSERT_NE(ChooseSave(choice), nullptr);
        }
        TTestLogCapture log(QuonLog());
        // Cancel comes when the first file is in place and the second is about to be.
        log.HoldAtMatch(QStringLiteral("I SaveFilesToFolder: SavingFile: \".*/Doplnky\\.zip\""));
        Form().ButtonNext()->click();
        auto* saving = dynamic_cast<TWizardSaveFilesFrame*>(Form().PresentedFrame());
        ASSERT_NE(saving, nullptr);
        ASSERT_TRUE(RunLoopUntil([&log] { return log.Held(); })) << log.Lines().join('\n').toStdString();
        const QString folder = Coordinator()->InstallationFolderPath();
        EXPECT_TRUE(QFile::exists(FolderPathWithBackslash(folder) + QStringLiteral("Setup.exe")));

        Form().ButtonCancel()->click();
        EXPECT_FALSE(Form().isVisible());
        const Ref<YQuonInternalTask> task = saving->CurrentTask().As<YQuonInternalTask>();
        ASSERT_TRUE(task);
        EXPECT_TRUE(task->Canceled());
        log.Release();
        EXPECT_TRUE(RunLoopUntil([&log] {
            return log.Lines().contains(QStringLiteral("W SaveFilesToFolder: Callback disabled (Canceled)"));
        })) << log.Lines().join('\n').toStdString();

        // Also the folder made for the installation goes.
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_TRUE(EntriesOf(fHome.DesktopPath()).isEmpty()) << EntriesOf(fHome.DesktopPath()).join(',').toStdString();
        EXPECT_TRUE(EntriesOf(fHome.DownloadCachePath()).filter(kNewFolderName).isEmpty())
            << EntriesOf(fHome.DownloadCachePath()).join(',').toStdString();
        EXPECT_TRUE(fOpenedUrls.isEmpty());
        EXPECT_TRUE(fXdgOpen.Opened().isEmpty());
    }
}

// Back as the saving puts the last file into place. Before the saving commits, it is taken back and
// the files wait in the download cache; once it has committed, it stands: saved files end the wizard,
// an installation's files stay listed where they are now, and nothing is opened.
TEST_F(WizardWholeFlowTest, BackAsTheSavingCommitsEndsAsTheSavingDid)
{
    const QString lastFile = QStringLiteral("I SaveFilesToFolder: SavingFile: \".*/Popis inštalácie\\.htm\"");
    const QString committed = QStringLiteral("I SaveFilesToFolder: Successfuly saved");
    const struct {
        const char* Name;
        bool Install;
        QString HeldAt;
        bool Committed;
    } cases[] = {
        {"save, before the commit", false, lastFile, false},
        {"save, once committed", false, committed, true},
        {"install, before the commit", true, lastFile, false},
        {"install, once committed", true, committed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TWizardInstallOrSaveFrame* choice = Download(LoginToProducts());
        ASSERT_NE(choice, nullptr);
        TWizardFrame* choosing = c.Install ? static_cast<TWizardFrame*>(choice) : ChooseSave(choice);
        ASSERT_NE(choosing, nullptr);
        TTestModalAnswerer errors(PressEnter);
        TTestLogCapture log(QuonLog());
        log.HoldAtMatch(c.HeldAt);
        Form().ButtonNext()->click();
        ASSERT_TRUE(RunLoopUntil([&log] { return log.Held(); })) << log.Lines().join('\n').toStdString();
        const QString folder = Coordinator()->InstallationFolderPath();

        Form().ButtonBack()->click();
        EXPECT_EQ(Form().PresentedFrame(), choosing);
        log.Release();
        const bool saved = c.Committed && !c.Install;
        ASSERT_TRUE(RunLoopUntil([&] { return saved ? !Form().isVisible() : Form().ButtonNext()->isEnabled(); }))
            << log.Lines().join('\n').toStdString();

        EXPECT_EQ(QFileInfo::exists(folder), c.Committed);
        if (c.Committed) {
            EXPECT_EQ(EntriesOf(folder), InstallationFileNames());
        }
        if (!saved) {
            EXPECT_TRUE(Form().isVisible());
            EXPECT_EQ(Form().PresentedFrame(), choosing);
            EXPECT_TRUE(ListedFilesThere());
        }
        EXPECT_TRUE(fXdgOpen.Opened().isEmpty());
        EXPECT_TRUE(errors.Seen().empty());
    }
}

// Back while the start file is being opened: the files are in the new temporary folder, and the list
// says so, so that installing again or saving them works.
TEST_F(WizardWholeFlowTest, BackWhileTheStartFileOpensLeavesTheFilesReadyForInstallOrSave)
{
    for (const bool install : {true, false}) {
        SCOPED_TRACE(install ? "install again" : "save");
        TWizardInstallOrSaveFrame* choice = Download(LoginToProducts());
        ASSERT_NE(choice, nullptr);
        const qsizetype openedBefore = fXdgOpen.Opened().size();
        fXdgOpen.Hold();
        Form().ButtonNext()->click();
        ASSERT_TRUE(RunLoopUntil([&] { return fXdgOpen.Opened().size() > openedBefore; }));
        const QString firstFolder = Coordinator()->InstallationFolderPath();

        Form().ButtonBack()->click();
        fXdgOpen.Release();
        ASSERT_EQ(Form().PresentedFrame(), choice);
        ASSERT_TRUE(RunLoopUntil([this] { return Form().ButtonNext()->isEnabled(); }));
        EXPECT_TRUE(ListedFilesThere());

        TTestModalAnswerer errors(PressEnter);
        if (install) {
            Form().ButtonNext()->click();
            ASSERT_TRUE(RunLoopUntil([this] { return fClosed; })) << errors.Seen().size();
            EXPECT_EQ(fXdgOpen.Opened().size(), openedBefore + 2);
            EXPECT_NE(Coordinator()->InstallationFolderPath(), firstFolder);
        } else {
            ASSERT_NE(ChooseSave(choice), nullptr);
            Form().ButtonNext()->click();
            ASSERT_TRUE(RunLoopUntil([this] { return !Form().isVisible(); })) << errors.Seen().size();
        }
        EXPECT_TRUE(errors.Seen().empty());
        EXPECT_EQ(EntriesOf(Coordinator()->InstallationFolderPath()), InstallationFileNames());
    }
}

// Where the temporary folder is a small file system in memory, a product larger than it is downloaded
// and saved all the same: nothing of the download goes there.
TEST_F(WizardWholeFlowTest, ProductLargerThanTheTemporaryFolderIsDownloadedAndSaved)
{
    const QByteArray temp = QFile::encodeName(fHome.TempPath());
    // 1 MiB, the product has 1.5 MiB.
    if (mount("tmpfs", temp.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=700") != 0)
        GTEST_SKIP() << "No tmpfs can be mounted here (" << std::strerror(errno) << "); the test needs root.";
    const auto unmount = qScopeGuard([&temp] { umount2(temp.constData(), MNT_DETACH); });
    TWizardSelectFolderFrame* folderPage = ChooseSave(Download(LoginToProducts()));
    ASSERT_NE(folderPage, nullptr);
    const QString folder = fHome.DesktopPath() + folderPage->DesktopFolderName();
    TTestModalAnswerer errors(PressEnter);
    Form().ButtonNext()->click();

    ASSERT_TRUE(RunLoopUntil([this] { return !Form().isVisible(); }));
    EXPECT_TRUE(errors.Seen().empty()) << errors.Seen()[0].Html.toStdString();
    EXPECT_EQ(EntriesOf(folder), InstallationFileNames());
    EXPECT_EQ(QFileInfo(folder + "/Setup.exe").size(), 1048576);
    EXPECT_EQ(QFileInfo(folder + "/Doplnky.zip").size(), 524288);
    // The test's own window keeps its data there; nothing of the download does.
    EXPECT_TRUE(
        EntriesOf(fHome.TempPath()).filter(QRegularExpression("^\\.zbernik|^0[0-9]{7}$|^[0-9]+(\\.part)?$")).isEmpty())
        << EntriesOf(fHome.TempPath()).join(',').toStdString();
}

// Debug mode switched on in the middle of a download (Ctrl+D; the debug build has it on from the
// start, so its levels are set as Ctrl+D sets them): the files' bytes stay out of the log.
TEST_F(WizardWholeFlowTest, DebugModeDuringADownloadLeavesTheLogSmall)
{
    TWizardSelectProductFrame* products = LoginToProducts();
    ASSERT_NE(products, nullptr);
    // Alpha 10: four files, 50 MiB.
    for (int row = 0; row < products->Products()->Count(); ++row)
        if (products->Products()->Items(row)->LicenseNumber() == QStringLiteral("DEMO-1010"))
            products->ProductsView()->setCurrentIndex(products->ProductsView()->model()->index(row, 0));
    TTestModalAnswerer messages(PressButton(QStringLiteral("OK")));
    // The debug mode comes while the download page prepares the download: every file travels in it.
    Form().ButtonNext()->click();
    ASSERT_NE(dynamic_cast<TWizardDownloadProductFrame*>(Form().PresentedFrame()), nullptr);
    fWizard->PressKey(Qt::Key_D, Qt::ControlModifier);
    const auto restore = qScopeGuard([level = WapiLog()->Level()] { WapiLog()->SetLevel(level); });
    WapiLog()->SetLevel(llDebug);

    ASSERT_NE(WaitFor<TWizardInstallOrSaveFrame>(messages, messages.Seen().size()), nullptr);
    const qint64 logSize = QFileInfo(TheDorrik()->LogFilePath()).size();
    EXPECT_GT(logSize, 0);
    EXPECT_LT(logSize, 1024 * 1024);
}

// Cancel while a file is copied to another file system: the window hides at once and closes only once
// the saving has taken everything back, so that the program never ends with half a folder.
TEST_F(WizardCopyingSaveTest, CancelClosesTheWindowOnlyOnceTheTargetFolderIsGone)
{
    ASSERT_NE(StartHeldSaving(), nullptr) << fLog.Lines().join('\n').toStdString();
    TTestLogCapture appLog(AppLog());
    bool closed = false;
    bool folderGoneAtClose = false;
    QObject::connect(&Form(), &TWizardForm::Closed, [&] {
        closed = true;
        folderGoneAtClose = !QFileInfo::exists(fFolder);
    });

    // The saving stops again just before it takes back what it wrote.
    fLog.HoldAt(QStringLiteral("W SaveFilesToFolder: EAbort: Operation aborted"));
    Form().ButtonCancel()->click();
    EXPECT_FALSE(Form().isVisible());
    fLog.Release();
    ASSERT_TRUE(RunLoopUntil([this] { return fLog.Held(); })) << fLog.Lines().join('\n').toStdString();
    EXPECT_TRUE(appLog.Lines().contains(QStringLiteral("I Closing waits for the canceled work to end")))
        << appLog.Lines().join('\n').toStdString();
    EXPECT_FALSE(closed);

    fLog.Release();
    ASSERT_TRUE(RunLoopUntil([&closed] { return closed; }));
    EXPECT_TRUE(folderGoneAtClose);
    EXPECT_TRUE(EntriesOf(fOther.path()).isEmpty()) << EntriesOf(fOther.path()).join(',').toStdString();
    EXPECT_TRUE(fOpenedUrls.isEmpty());
}

// Back while a file is copied, then Next into the same folder: Next waits until the canceled saving
// has taken back what it wrote, and the new saving finds the folder free.
TEST_F(WizardCopyingSaveTest, BackThenNextSavesIntoTheSameFolder)
{
    TWizardSelectFolderFrame* folderPage = StartHeldSaving();
    ASSERT_NE(folderPage, nullptr) << fLog.Lines().join('\n').toStdString();

    Form().ButtonBack()->click();
    EXPECT_EQ(Form().PresentedFrame(), folderPage);
    EXPECT_FALSE(Form().ButtonNext()->isEnabled());
    fLog.Release();
    ASSERT_TRUE(RunLoopUntil([this] { return Form().ButtonNext()->isEnabled(); }));
    EXPECT_FALSE(QFileInfo::exists(fFolder));

    TTestModalAnswerer errors(PressEnter);
    Form().ButtonNext()->click();
    ASSERT_TRUE(RunLoopUntil([this] { return !Form().isVisible(); }));
    EXPECT_EQ(EntriesOf(fFolder), InstallationFileNames());
    EXPECT_TRUE(errors.Seen().empty());
}
