/*
 * Drives the folder dialog and the folder page with real files on the desktop of a test home, and
 * checks which choices are refused, which are accepted and what reaches the page's edit. The
 * fixture lays out a filled folder, an empty one and a file, and installs Qt's Slovak texts for
 * the length of a test. A path is typed into the dialog's name field and confirmed by accept,
 * which either warns and leaves the dialog open or closes it with ChosenPath set.
 */
#include "TWizardFolderDialog.h"
#include "Quon.h"
#include "TQuonProduct.h"
#include "TVellLog.h"
#include "TVellVersion.h"
#include "TWizardFolderDateDelegate.h"
#include "TWizardPageTest.h"
#include "TWizardSelectFolderFrame.h"
#include "TestHome.h"
#include "TestLogCapture.h"
#include "TestModal.h"
#include "TestSupport.h"
#include "Wizard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTranslator>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Qt's own texts in Slovak, as the program has them.
class TSlovakQt
{
public:
    TSlovakQt() { fLoaded = InstallQtTranslation(fTranslator); }
    // Takes the translator out again, so that later tests in the same process do not get Slovak
    // texts from it.
    ~TSlovakQt() { QCoreApplication::removeTranslator(&fTranslator); }
    bool Loaded() const { return fLoaded; }

private:
    QTranslator fTranslator;
    // A constructor cannot fail a test by itself, so the result is kept for a test that depends on
    // the texts to assert.
    bool fLoaded = false;
};

// Types aPath into the dialog's file name field as a user does, in place of what the list had selected.
// (The dialog's own selectFile leaves that field alone while it has the focus, which it gets once the
// dialog is active: a test that raced the activation saw the dialog take its start folder.)
void TypeIntoDialog(QFileDialog& aDialog, const QString& aPath)
{
    // These are the names that Qt's own file dialog gives its widgets. A native dialog of the
    // platform has no such children, and both pointers would be null.
    auto* list = aDialog.findChild<QListView*>(QStringLiteral("listView"));
    auto* edit = aDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(list && edit);
    // In Qt's dialog a selection in the list writes its name into the field, so the text is set
    // only once the selection is gone.
    list->clearSelection();
    edit->setText(aPath);
}

class TWizardFolderDialogTest : public TWizardPageTest
{
protected:
    // A folder with a file in it, an empty folder and a file on the desktop.
    void SetUp() override
    {
        for (const char* folder : {"Plný", "Prázdny"})
            ASSERT_TRUE(QDir(fHome.DesktopPath()).mkpath(QString::fromUtf8(folder)));
        // The folders have to be there already: QFile creates a file but not the folder it lies
        // in. Opening for writing is enough to make the empty file.
        for (const char* file : {"Plný/setup.exe", "poznámky.txt"}) {
            QFile created(fHome.DesktopPath() + QString::fromUtf8(file));
            ASSERT_TRUE(created.open(QIODevice::WriteOnly));
        }
    }

    // The name is appended without a separator, so DesktopPath has to end with one.
    QString OnDesktop(const char* aName) const { return fHome.DesktopPath() + QString::fromUtf8(aName); }

    TTestHome fHome;
    const TSlovakQt fSlovakQt;
};

} // namespace

TEST_F(TWizardFolderDialogTest, RefusesWhatCannotTakeTheFilesAndStaysOpen)
{
    // The texts below depend on the translation, so a failed load stops the test here with its
    // real cause.
    ASSERT_TRUE(fSlovakQt.Loaded());
    TWizardFolderDialog dialog(&fWizard.Form());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Priečinok na uloženie inštalačných súborov"));
    // absolutePath drops a trailing separator, so both sides are compared in the same form.
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(fHome.DesktopPath()).absolutePath());
    EXPECT_EQ(dialog.NewFolderButtonName(), QStringLiteral("Vytvoriť nový priečinok"));
    dialog.show();
    // Two texts that Qt's Slovak translation leaves in English.
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("&Storno"));
    const auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // QFileSystemModel gathers file details in a thread of its own and takes them over in the
    // event loop, so the type is waited for and not read at once.
    EXPECT_TRUE(RunLoopUntil([&] {
        return model->type(model->index(OnDesktop("Plný"))) == QStringLiteral("Priečinok");
    })) << model->type(model->index(OnDesktop("Plný"))).toStdString();
    const struct {
        const char* Chosen;
        const char* Html;
    } refused[] = {
        {"Plný",
            "<b>Priečinok nie je prázdny</b><br>Vybraný priečinok <font color=\"#0000A4\">Plný</font> nie je "
            "prázdny. Pre uloženie inštalačných súborov je možné použiť iba prázdny priečinok,<br>ktorý "
            "neobsahuje žiadne súbory ani podpriečinky. Na vytvorenie nového prázdneho priečinka môžete použiť "
            "tlačidlo <font color=\"#0000A4\">Vytvoriť nový priečinok</font>."},
        {"poznámky.txt",
            "<b>Nepoužiteľné umiestnenie</b><br>Vybrané umiestnenie nie je priečinok do ktorého by bolo možné "
            "uložiť inštalačné súbory."},
    };
    // Both rows use the one dialog, so the second also shows that it still works after a refusal.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Chosen);
        // Made anew for each row, so the comparison below sees the lines of this choice alone. The
        // choice is logged with its full path even though it is refused, while the warning names
        // the folder only by its last part.
        TTestLogCapture log(AppLog(), llInfo);
        TypeIntoDialog(dialog, OnDesktop(r.Chosen));
        TTestModalAnswerer warning(PressEnter);
        dialog.accept();
        ASSERT_EQ(warning.Seen().size(), 1u);
        EXPECT_EQ(warning.Seen()[0].Html, QString::fromUtf8(r.Html));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(log.Lines(), QStringList{"I ModernFolderDialogClickOK: \"" + OnDesktop(r.Chosen) + "\""});
    }
    EXPECT_TRUE(dialog.ChosenPath().isEmpty());
}

TEST_F(TWizardFolderDialogTest, AcceptsAnEmptyOrANewFolder)
{
    // SetUp makes neither "Nový" nor "Alpha" in it, so the second path is missing on two levels
    // and is accepted all the same.
    for (const char* chosen : {"Prázdny", "Nový/Alpha"}) {
        SCOPED_TRACE(chosen);
        TWizardFolderDialog dialog(&fWizard.Form());
        dialog.show();
        TypeIntoDialog(dialog, OnDesktop(chosen));
        // No warning is expected. The answerer is here so that an unexpected one is closed and
        // counted, where otherwise it would wait for a user and hang the test.
        TTestModalAnswerer none(PressEnter);
        dialog.accept();
        EXPECT_TRUE(none.Seen().empty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.ChosenPath(), OnDesktop(chosen));
    }
}

TEST_F(TWizardFolderDialogTest, FolderPageTakesTheChosenFolderIntoItsEdit)
{
    auto* frame
        = new TWizardSelectFolderFrame(TQuonProduct::Create(QStringLiteral("Alpha"), TVellVersion::Create(10, 1, 0, 0),
                                           Opt<QDate>(), QStringLiteral("DEMO-1010"), QDate(2030, 12, 31), true),
            nullptr);
    fWizard.Form().NavigateTo(frame);
    frame->CustomFolderRadioButton()->click();
    // Stays in place over both dialogs below, the canceled one too, which is why the last check
    // looks for one line among the captured ones and does not compare them all.
    TTestLogCapture log(AppLog(), llInfo);

    // Canceled: the edit stays as it was, with its cue text.
    {
        TTestModalAnswerer dialog(PressEscape);
        frame->CustomFolderSelectButton()->click();
        ASSERT_EQ(dialog.Seen().size(), 1u);
        EXPECT_EQ(dialog.Seen()[0].Caption, QStringLiteral("Priečinok na uloženie inštalačných súborov"));
    }
    EXPECT_EQ(frame->CustomFolderEdit()->text(), QString());
    // The cue is placeholder text and not the edit's content, so the edit still reads as empty
    // while the cue shows.
    EXPECT_FALSE(frame->CustomFolderEdit()->placeholderText().isEmpty());

    {
        TTestModalAnswerer dialog([this](QWidget* aModal) {
            auto* folderDialog = dynamic_cast<TWizardFolderDialog*>(aModal);
            ASSERT_NE(folderDialog, nullptr);
            TypeIntoDialog(*folderDialog, OnDesktop("Prázdny"));
            folderDialog->accept();
        });
        // Comes back only after the answerer has accepted the dialog, so the edit can be checked
        // right away.
        frame->CustomFolderSelectButton()->click();
        ASSERT_EQ(dialog.Seen().size(), 1u);
    }
    EXPECT_EQ(frame->CustomFolderEdit()->text(), OnDesktop("Prázdny"));
    EXPECT_FALSE(frame->CustomFolderEdit()->font().italic());
    EXPECT_TRUE(log.Lines().contains("I SelectFolderUsingModernDialog: \"" + OnDesktop("Prázdny") + "\""))
        << log.Lines().join('\n').toStdString();
}

// The dialog's own model writes dates in the system's formats, English month names under a C locale.
TEST_F(TWizardFolderDialogTest, DatesAreInSlovakFormatsWhateverTheSystemsLocale)
{
    const QLocale before;
    // The default locale belongs to the whole process. The guard puts it back even when a failed
    // ASSERT leaves the test early.
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    UseSlovakFormats();
    const QString folder = OnDesktop("Prázdny");
    // Built from local time, and the expected text is local time too, so the result does not
    // depend on the time zone of the machine.
    const timespec modified{QDateTime(QDate(2024, 3, 1), QTime(14, 5)).toSecsSinceEpoch(), 0};
    // utimensat takes the access time first and the modification time second; the dialog shows the
    // second.
    const timespec times[] = {modified, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);

    TWizardFolderDialog dialog(&fWizard.Form());
    dialog.show();
    const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // Column 3 of QFileSystemModel is the modification date. The cast gives null if the column has
    // no delegate or one of another class.
    const auto* delegate = dynamic_cast<TWizardFolderDateDelegate*>(view->itemDelegateForColumn(3));
    ASSERT_NE(delegate, nullptr);
    // The delegate is asked for its text directly, so nothing has to be drawn. Day and month come
    // without leading zeros, the minutes with one: 1 March, 14:05 gives "1. 3. 2024 14:05".
    EXPECT_EQ(delegate->Text(model->index(folder, 3)), QStringLiteral("1. 3. 2024 14:05"));
    dialog.close();
}
