// The two pages of options by the keyboard: the checked option has the focus when the page appears and
// is the page's one Tab stop among the options, the arrows move the choice, and a click on an option's
// text takes the focus along.
#include "TClickableLabel.h"
#include "TQuonProduct.h"
#include "TVellVersion.h"
#include "TWizardInstallOrSaveFrame.h"
#include "TWizardPageTest.h"
#include "TWizardSelectFolderFrame.h"
#include "TestHome.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A page of two options, the first checked when it appears.
struct TOptionPage {
    TWizardFrame* Frame;
    QRadioButton* First;
    QRadioButton* Second;
    // A label of the second option's text.
    QWidget* SecondText;
};

class WizardOptionPagesTest : public TWizardPageTest
{
protected:
    // The focused control after Tab from Cancel / Shift+Tab from Back.
    QWidget* AfterTabFromCancel()
    {
        fWizard.Form().ButtonCancel()->setFocus();
        fWizard.PressKey(Qt::Key_Tab);
        return fWizard.Form().focusWidget();
    }
    QWidget* AfterShiftTabFromBack()
    {
        fWizard.Form().ButtonBack()->setFocus();
        fWizard.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        return fWizard.Form().focusWidget();
    }

    TTestHome fHome;
};

} // namespace

TEST_F(WizardOptionPagesTest, OnlyTheCheckedOptionIsReachedAndTheArrowsMoveTheChoice)
{
    const struct {
        const char* Name;
        std::function<TOptionPage()> Make;
    } pages[] = {
        {"install or save",
            [] {
                auto* frame = new TWizardInstallOrSaveFrame({});
                return TOptionPage{
                    frame, frame->RunRadioButton(), frame->SaveRadioButton(), frame->SaveDescriptionLabel()};
            }},
        {"folder",
            [] {
                auto* frame = new TWizardSelectFolderFrame(
                    TQuonProduct::Create(QStringLiteral("Alpha"), TVellVersion::Create(10, 1, 0, 0), Opt<QDate>(),
                        QStringLiteral("DEMO-1010"), QDate(2030, 12, 31), true),
                    {});
                return TOptionPage{frame, frame->DesktopFolderRadioButton(), frame->CustomFolderRadioButton(),
                    frame->CustomFolderDescriptionLabel()};
            }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Name);
        TWizardForm& form = fWizard.Form();
        // A page below, so that Back is enabled.
        form.NavigateTo(new TWizardFrame(QStringLiteral("Zoznam"), QString(), fpPersistent));
        const TOptionPage options = page.Make();
        form.NavigateTo(options.Frame);
        EXPECT_EQ(form.focusWidget(), options.First);
        EXPECT_EQ(AfterShiftTabFromBack(), options.First);
        EXPECT_EQ(AfterTabFromCancel(), options.First);

        fWizard.PressKey(Qt::Key_Down);
        EXPECT_TRUE(options.Second->isChecked());
        EXPECT_EQ(form.focusWidget(), options.Second);
        EXPECT_EQ(AfterTabFromCancel(), options.Second);

        fWizard.PressKey(Qt::Key_Up);
        EXPECT_TRUE(options.First->isChecked());
        EXPECT_EQ(form.focusWidget(), options.First);
        EXPECT_EQ(AfterTabFromCancel(), options.First);

        QTest::mouseClick(options.SecondText, Qt::LeftButton, {}, QPoint(5, options.SecondText->height() / 2));
        EXPECT_TRUE(options.Second->isChecked());
        EXPECT_EQ(form.focusWidget(), options.Second);
        EXPECT_EQ(AfterTabFromCancel(), options.Second);
        form.NavigateToPrevious([](const TWizardFrame*) { return false; });
    }
}
