#include "TWizardPlaceholderFrame.h"

#include "WizardTexts.h"

#include <QLabel>

TWizardPlaceholderFrame::TWizardPlaceholderFrame()
    : TWizardFrame(kWizardPlaceholderMainTitle.toString(), kWizardPlaceholderSubTitle.toString(), fpPersistent)
{
    auto* label = new QLabel(kWizardPlaceholderText.toString(), this);
    label->move(64, 40);
    label->adjustSize();
    SetButtonNextEnabled(false);
}
