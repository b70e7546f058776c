/*
 * Checks the wizard page that asks where a product's files go: into a folder offered on the
 * desktop or to a typed path. The fixture pushes the page into the wizard's form with a callback
 * that appends the handed-on path to fChosen, so a test works the page's widgets, clicks Next and
 * reads the result there. A refused path shows up as a modal warning and leaves fChosen alone. The
 * offered name depends on what already lies below fHome's desktop path.
 */
#include "TWizardSelectFolderFrame.h"
#include "TClickableLabel.h"
#include "TQuonProduct.h"
#include "TVellVersion.h"
#include "TWizardPageTest.h"
#include "TestHome.h"
#include "TestModal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Only the name varies, since the offered folder name comes from it; the other values are fixed
// filler for these tests.
Ref<YQuonProduct> Product(const QString& aName)
{
    return TQuonProduct::Create(
        aName, TVellVersion::Create(10, 1, 0, 0), Opt<QDate>(), QStringLiteral("DEMO-1010"), QDate(2030, 12, 31), true);
}

// Makes a folder below aParent, with one file in it unless anEmpty.
void MakeFolder(const QString& aParent, const QString& aName, bool anEmpty)
{
    // mkpath also succeeds when the folder exists, which the "occupied" case needs because "empty"
    // has made the same folder before.
    ASSERT_TRUE(QDir(aParent).mkpath(aName));
    if (anEmpty)
        return;
    // The path is joined without a separator, so aParent must end with one. The file gets no
    // content; its presence alone makes the folder occupied.
    QFile file(aParent + aName + QStringLiteral("/setup.exe"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Clicks 5 pixels from the left edge at half height, instead of the centre that QTest takes by
// default.
void Click(QWidget* aWidget)
{
    QTest::mouseClick(aWidget, Qt::LeftButton, {}, QPoint(5, aWidget->height() / 2));
}

class TWizardSelectFolderFrameTest : public TWizardPageTest
{
protected:
    TWizardSelectFolderFrame* Push(const QString& aProductName = QStringLiteral("Alpha"))
    {
        auto* frame = new TWizardSelectFolderFrame(
            Product(aProductName), [this](const QString& aFolderPath) { fChosen.append(aFolderPath); });
        fWizard.Form().NavigateTo(frame);
        return frame;
    }

    TTestHome fHome;
    QStringList fChosen;
};

} // namespace

TEST_F(TWizardSelectFolderFrameTest, DesktopOffersTheProductsFolderUnlessItHoldsSomething)
{
    const QString base = Product(QStringLiteral("Alpha"))->FolderName();
    // The order matters, as the cases share one desktop: nothing there, then an empty folder, then
    // the same folder with a file in it. With "occupied" first, the others would be offered " (1)"
    // too.
    const struct {
        const char* Name;
        std::function<void()> Prepare;
        QString Offered;
    } cases[] = {
        {"new", [] {}, base},
        {"empty", [&] { MakeFolder(fHome.DesktopPath(), base, true); }, base},
        {"occupied", [&] { MakeFolder(fHome.DesktopPath(), base, false); }, base + QStringLiteral(" (1)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The desktop is prepared before the page is made, so the page finds the folder however
        // early it looks.
        c.Prepare();
        TWizardSelectFolderFrame* frame = Push();
        EXPECT_EQ(frame->DesktopFolderName(), c.Offered);
        EXPECT_EQ(frame->DesktopFolderNameLabel()->text(), c.Offered);
        EXPECT_TRUE(frame->DesktopFolderRadioButton()->isChecked());
        EXPECT_EQ(fWizard.Form().ButtonNext()->text(), QStringLiteral("&Uložiť"));
        fWizard.Form().ButtonNext()->click();
        // takeLast also removes the path, so the next case cannot pass on an old one.
        EXPECT_EQ(fChosen.takeLast(), fHome.DesktopPath() + c.Offered);
        fWizard.Form().NavigateToPreviousFrame();
    }
}

TEST_F(TWizardSelectFolderFrameTest, LongDesktopFolderNameIsCutWithAnEllipsis)
{
    TWizardSelectFolderFrame* frame = Push(QStringLiteral("Kavrel Účtovníctvo a sklad ").repeated(4));
    const QString shown = frame->DesktopFolderNameLabel()->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Without its last character, the ellipsis, the shown text must be a plain beginning of the
    // full name, which the page still holds uncut.
    EXPECT_TRUE(frame->DesktopFolderName().startsWith(shown.chopped(1)));
    EXPECT_EQ(frame->DesktopFolderNameLabel()->width(), 425);
    EXPECT_LE(frame->DesktopFolderNameLabel()->fontMetrics().horizontalAdvance(shown), 425);
}

TEST_F(TWizardSelectFolderFrameTest, CueTextOnlyWhileTheEditIsEnabledEmptyAndUnfocused)
{
    // Focus comes and goes only in the active window.
    fWizard.Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fWizard.Form()));
    TWizardSelectFolderFrame* frame = Push();
    QLineEdit* edit = frame->CustomFolderEdit();
    QPushButton* button = frame->CustomFolderSelectButton();
    // A click on an option's description checks the option as a click on the option does.
    const struct {
        const char* Name;
        std::function<void()> Step;
        bool Enabled;
        bool Cue;
    } steps[] = {
        {"desktop option", [] {}, false, false},
        {"custom option", [&] { Click(frame->CustomFolderDescriptionLabel()); }, true, true},
        {"filled without the focus, as by the folder dialog", [&] { edit->setText(QStringLiteral("/srv")); }, true,
            false},
        {"emptied", [&] { edit->clear(); }, true, true},
        {"focused", [&] { edit->setFocus(); }, true, false},
        {"left empty", [&] { button->setFocus(); }, true, true},
        {"desktop option again", [&] { Click(frame->DesktopFolderNameLabel()); }, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Step();
        EXPECT_EQ(frame->CustomFolderRadioButton()->isChecked(), step.Enabled);
        EXPECT_EQ(edit->isEnabled(), step.Enabled);
        EXPECT_EQ(button->isEnabled(), step.Enabled);
        // QLineEdit by itself shows a placeholder in an empty edit even with the focus, so the
        // page has to set and clear the text; the italic font goes with it.
        EXPECT_EQ(
            edit->placeholderText(), step.Cue ? QStringLiteral("Vyplňte alebo vyberte cestu k priečinku") : QString());
        EXPECT_EQ(edit->font().italic(), step.Cue);
    }
}

TEST_F(TWizardSelectFolderFrameTest, CustomPathMustBeComplete)
{
    TWizardSelectFolderFrame* frame = Push();
    frame->CustomFolderRadioButton()->click();
#ifdef Q_OS_WIN
    const char* const fullPathRule = "Úplná cesta začína písmenom disku";
#else
    const char* const fullPathRule = "Úplná cesta začína znakom „/“";
#endif
    // The warning about a path that is not complete explains this system's complete path.
    const struct {
        const char* Typed;
        const char* Warning;
        const char* Explanation;
    } cases[] = {
        {"", "Priečinok nie je vyplnený", ""},
        {"   ", "Priečinok nie je vyplnený", ""},
        {"Setup", "Priečinok je vyplnený chybne", fullPathRule},
        {"Inštalácie/Alpha", "Priečinok je vyplnený chybne", fullPathRule},
        {"/srv/a\tb", "Priečinok je vyplnený chybne", fullPathRule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        frame->CustomFolderEdit()->setText(QString::fromUtf8(c.Typed));
        // The focus is moved off the edit first, so that finding it there after the warning proves
        // the page put it back.
        frame->DesktopFolderRadioButton()->setFocus();
        // Must exist before the click, because the warning is shown and answered while click()
        // runs.
        TTestModalAnswerer warning(PressEnter);
        fWizard.Form().ButtonNext()->click();
        ASSERT_EQ(warning.Seen().size(), 1u);
        EXPECT_TRUE(warning.Seen()[0].Text.startsWith(QString::fromUtf8(c.Warning)))
            << warning.Seen()[0].Text.toStdString();
        EXPECT_TRUE(warning.Seen()[0].Text.contains(QString::fromUtf8(c.Explanation)))
            << warning.Seen()[0].Text.toStdString();
        EXPECT_EQ(warning.Seen()[0].Caption, QStringLiteral("Dôležité upozornenie"));
        EXPECT_EQ(FocusedName(), QStringLiteral("CustomFolderEdit"));
    }
    EXPECT_TRUE(fChosen.isEmpty());

    // A complete path is handed on as typed, without the blanks around it; whether it can take the
    // files is the saving's matter.
    frame->CustomFolderEdit()->setText(QStringLiteral("  /srv/Inštalácie/Alpha (nová)  "));
    fWizard.Form().ButtonNext()->click();
    EXPECT_EQ(fChosen, QStringList{QStringLiteral("/srv/Inštalácie/Alpha (nová)")});
}
