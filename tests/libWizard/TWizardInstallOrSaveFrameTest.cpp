/*
 * Drives the page that offers running or saving through its real widgets, and checks that the
 * caption of the Next button and the reported intent follow the selected option. The callback
 * given to the frame in the fixture collects the intents that the test compares.
 */
#include "TWizardInstallOrSaveFrame.h"
#include "TClickableLabel.h"
#include "TWizardPageTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TWizardInstallOrSaveFrameTest : public TWizardPageTest
{
protected:
    void SetUp() override
    {
        fFrame = new TWizardInstallOrSaveFrame([this](TWizardIntent anIntent) { fIntents.push_back(anIntent); });
        fWizard.Form().NavigateTo(fFrame);
    }

    QString NextCaption() { return fWizard.Form().ButtonNext()->text(); }

    TWizardInstallOrSaveFrame* fFrame = nullptr;
    std::vector<TWizardIntent> fIntents;
};

} // namespace

TEST_F(TWizardInstallOrSaveFrameTest, NextSaysWhatFollowsAndHandsTheChoiceOn)
{
    EXPECT_TRUE(fFrame->RunRadioButton()->isChecked());
    EXPECT_EQ(NextCaption(), QStringLiteral("&Inštalovať"));
    fWizard.Form().ButtonNext()->click();

    // The option itself, then each description, checks its option.
    const struct {
        QWidget* Clicked;
        const char* Caption;
        TWizardIntent Intent;
    } cases[] = {
        {fFrame->SaveRadioButton(), "&Ďalej >", wiSave},
        {fFrame->RunDescriptionLabel(), "&Inštalovať", wiInstall},
        {fFrame->SaveDescriptionLabel(), "&Ďalej >", wiSave},
        {fFrame->RunRadioButton(), "&Inštalovať", wiInstall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Clicked->objectName().toStdString());
        // A radio button reacts to the mouse only around its indicator and caption, so the click
        // lands 10 pixels from the left edge instead of in the centre.
        QTest::mouseClick(c.Clicked, Qt::LeftButton, {}, QPoint(10, c.Clicked->height() / 2));
        EXPECT_EQ(NextCaption(), QString::fromUtf8(c.Caption));
        fWizard.Form().ButtonNext()->click();
        EXPECT_EQ(fIntents.back(), c.Intent);
    }
    // One press before the loop and four inside it.
    EXPECT_EQ(fIntents.size(), 5u);
    EXPECT_EQ(fIntents.front(), wiInstall);
}
