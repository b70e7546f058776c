/*
 * Offers two radio buttons, each with an HTML description below it, and reports the chosen one
 * through a callback when Next is clicked. The state of the Run button alone decides both the Next
 * caption and the reported intent, so the two cannot disagree. Nothing else is stored about the
 * choice.
 */
#include "TWizardInstallOrSaveFrame.h"

#include "TClickableLabel.h"
#include "WizardTexts.h"

#include <QRadioButton>
#include <QTextDocumentFragment>

namespace {

// The HTML description below an option, which checks it when clicked.
TClickableLabel* NewDescription(QRadioButton* anOption, const QString& aName, QStringView aHtml)
{
    TClickableLabel* label = NewOptionLabel(anOption, aName);
    // The description starts 18 pixels below the top of its option: an option at y 112 puts it at
    // 130.
    SetUpHtmlLabel(label, aHtml.toString(), 112, anOption->y() + 18, 377);
    // The option gets the same text with the markup removed.
    AddOptionDescription(anOption, QTextDocumentFragment::fromHtml(aHtml.toString()).toPlainText());
    return label;
}

} // namespace

// Members are initialized in the order of their declaration in the class, so each radio button
// must stay declared before the description made from it.
TWizardInstallOrSaveFrame::TWizardInstallOrSaveFrame(const TRunOrSaveDone& anOnDone)
    : TWizardFrame(kRes64693.toString(), kRes64694.toString(), fpPersistent)
    , fOnDone(anOnDone)
    , fRunRadioButton(
          NewBoldOption(this, QStringLiteral("RunRadioButton"), kWizardRunCaption.toString(), {96, 112, 393, 17}))
    , fRunDescriptionLabel(
          NewDescription(fRunRadioButton, QStringLiteral("RunDescriptionLabel"), kWizardRunDescription))
    , fSaveRadioButton(
          NewBoldOption(this, QStringLiteral("SaveRadioButton"), kWizardSaveCaption.toString(), {96, 192, 393, 18}))
    , fSaveDescriptionLabel(
          NewDescription(fSaveRadioButton, QStringLiteral("SaveDescriptionLabel"), kWizardSaveDescription))
{
    fRunRadioButton->setChecked(true);
    GroupOptions({fRunRadioButton, fSaveRadioButton});
    // One connection is enough, since toggled is emitted both when Run gets checked and when it
    // loses the check to Save.
    connect(fRunRadioButton, &QRadioButton::toggled, this, &TWizardInstallOrSaveFrame::UpdateButtonNextCaption);
    // Run was checked before the connection existed, so the first caption has to be set by hand.
    UpdateButtonNextCaption();
}

void TWizardInstallOrSaveFrame::UpdateButtonNextCaption()
{
    SetButtonNextCaption((fRunRadioButton->isChecked() ? kRes64695 : kWizardNextCaption).toString());
}

QWidget* TWizardInstallOrSaveFrame::FocusTarget()
{
    return CheckedOption({fRunRadioButton, fSaveRadioButton});
}

void TWizardInstallOrSaveFrame::ButtonNextClick()
{
    // Calling an empty std::function would throw, so a page without a callback ignores the click.
    if (fOnDone)
        fOnDone(fRunRadioButton->isChecked() ? wiInstall : wiSave);
}
