/*
 * Runs the real wizard coordinator in a test window and checks what it does at the start, on the
 * debug keys and when a modal dialog opens. TTestWizard makes the window and can be given a
 * factory for its coordinator; PreparedCoordinator is such a factory, which first lets the test
 * lay out files. Much turns on the file at LogFilePath: a release start removes an old one, and
 * debug mode writes a new one. An answerer has to exist before the key or click that opens a modal
 * dialog, because that call comes back only when the dialog is closed.
 */
#include "TWizardCoordinator.h"
#include "Environment.h"
#include "EnvironmentStart.h"
#include "TDorrik.h"
#include "TWizardQuonLoginFrame.h"
#include "TestModal.h"
#include "TestSupport.h"
#include "TestUrlRecorder.h"
#include "TestWizard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>

namespace {

// The path is asked for at each call, so inside a preparation it is the one that holds when the
// factory runs.
QString LogFilePath()
{
    return TheDorrik()->LogFilePath();
}

// A file that cannot be opened gives "(missing)", which keeps it apart from an empty file and
// shows up readably in a failed comparison.
QByteArray Contents(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Replaces what the file held. The file is closed on return, so the contents are in place before a
// coordinator starts. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
void WriteFile(const QString& aPath, const QByteArray& aContents)
{
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aContents);
}

// The real coordinator of a release build, made after aPrepare has run in the test's data folder.
TWizardCoordinatorFactory PreparedCoordinator(std::function<void()> aPrepare)
{
    // The factory keeps its own copy of aPrepare, as it is called after this function has
    // returned. Whatever aPrepare captures by reference must still be alive then.
    return [aPrepare](TWizardForm* aForm) {
        aPrepare();
        return TWizardCoordinator::Create(aForm, bcRelease);
    };
}

} // namespace

TEST(TWizardCoordinatorTest, StartsTheEnvironmentAndPushesTheFirstPage)
{
    TTestWizard wizard(PreparedCoordinator([] { WriteFile(LogFilePath(), "log of the previous run"); }));
    ASSERT_NE(wizard.WaitForFrame<TWizardQuonLoginFrame>(), nullptr);
    EXPECT_FALSE(QFile::exists(LogFilePath()));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zbernik"));
    EXPECT_EQ(ShortDateFormat(), QStringLiteral("d.M.yyyy"));
    EXPECT_EQ(wizard.Form().windowTitle(), QStringLiteral("Zbernik"));
    const auto* coordinator = dynamic_cast<const TWizardCoordinator*>(wizard.Form().Coordinator().Get());
    ASSERT_NE(coordinator, nullptr);
    EXPECT_EQ(coordinator->RunningMode(), rmNormal);
    EXPECT_TRUE(ObjectsEqual(coordinator->Client()->Version(), TheDorrik()->Version()));
    EXPECT_EQ(coordinator->Client()->Language(), TheDorrik()->Language());
}

TEST(TWizardCoordinatorTest, LogFileThatIsASymbolicLinkIsRemovedNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious.txt"));
    WriteFile(target, "not a log");
    TTestWizard wizard(PreparedCoordinator([&] { ASSERT_TRUE(QFile::link(target, LogFilePath())); }));
    // Both checks are needed: exists follows a link and is false for one whose target is gone, so
    // alone it would also pass if the target had been deleted and the link left.
    EXPECT_FALSE(QFileInfo(LogFilePath()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(LogFilePath()));
    EXPECT_EQ(Contents(target), QByteArray("not a log"));
}

TEST(TWizardCoordinatorTest, DebugKeysSwitchDebugModeOnOnceAndShowTheLog)
{
    TTestWizard wizard;
    ASSERT_NE(wizard.WaitForFrame<TWizardQuonLoginFrame>(), nullptr);

    // Before debug mode there is no log file.
    {
        TTestModalAnswerer noLog(CloseModal);
        wizard.PressKey(Qt::Key_L, Qt::ControlModifier);
        ASSERT_EQ(noLog.Seen().size(), 1u);
        EXPECT_EQ(noLog.Seen()[0].Text, QStringLiteral("Log file does not exist."));
        EXPECT_EQ(noLog.Seen()[0].Caption, QStringLiteral("Zbernik"));
    }

    wizard.PressKey(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(wizard.Form().windowTitle(), QStringLiteral("Zbernik (Debug)"));
    // Read straight after the key press, so the line has to be in the file by then.
    const QString log = QString::fromUtf8(Contents(LogFilePath()));
    // Built from the values of the running program, so the test holds for whatever version,
    // language or path it has.
    const QString activate = FormatWithObjects(QStringLiteral("App: Activate %o %s %s %s"),
        {TheDorrik()->Version(), ClientLanguageName(TheDorrik()->Language()),
            BuildConfigurationName(TheDorrik()->BuildConfiguration()), TheDorrik()->ExeFilePath()});
    EXPECT_TRUE(log.contains(activate)) << log.toStdString();

    // The second Ctrl+D only says so.
    {
        TTestModalAnswerer already(PressButton(QStringLiteral("OK")));
        wizard.PressKey(Qt::Key_D, Qt::ControlModifier);
        ASSERT_EQ(already.Seen().size(), 1u);
        EXPECT_EQ(already.Seen()[0].Text, QStringLiteral("Debug mode is already active."));
        EXPECT_EQ(wizard.Form().windowTitle(), QStringLiteral("Zbernik (Debug)"));
    }

    const TTestUrlRecorder desktop({"file"});
    // The same key as at the start of the test, but the log file exists now, so its URL is opened
    // and no message appears.
    wizard.PressKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(desktop.Opened(), QList<QUrl>({QUrl::fromLocalFile(LogFilePath())}));
}

TEST(TWizardCoordinatorTest, DebugBuildStartsInDebugMode)
{
    // No key is pressed: the build configuration alone switches debug mode on.
    TTestWizard wizard(RealCoordinator(bcDebug));
    EXPECT_EQ(wizard.Form().windowTitle(), QStringLiteral("Zbernik (Debug)"));
    EXPECT_TRUE(QString::fromUtf8(Contents(LogFilePath())).contains(QStringLiteral("Activate")));
}

// A dialog without a parent window opens as a window of its own, wherever the compositor puts it and
// with minimise and maximise buttons.
TEST(TWizardCoordinatorTest, MessagesAndTheConnectionDialogBelongToTheWindow)
{
    TTestWizard wizard;
    auto* login = wizard.WaitForFrame<TWizardQuonLoginFrame>();
    ASSERT_NE(login, nullptr);
    const struct {
        const char* Name;
        // Next warns because nothing has been typed into the login page.
        std::function<void()> Open;
    } dialogs[] = {
        {"warning of an empty field", [&] { wizard.Form().ButtonNext()->click(); }},
        {"connection dialog", [&] { login->LinkClick(); }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.Name);
        // Filled in while the dialog is open and compared after it has closed, when the dialog
        // itself may be gone.
        QWindow* transientParent = nullptr;
        Qt::WindowFlags flags;
        TTestModalAnswerer answerer([&](QWidget* aModal) {
            // A widget without a native window has no handle; the null parent then fails the
            // comparison below instead of crashing here.
            transientParent = aModal->windowHandle() ? aModal->windowHandle()->transientParent() : nullptr;
            flags = aModal->windowFlags();
            CloseModal(aModal);
        });
        dialog.Open();

        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(transientParent, wizard.Form().windowHandle());
        // The mask leaves only the window type, without the hint bits, which is why the buttons
        // are checked on their own in the next line.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
}
