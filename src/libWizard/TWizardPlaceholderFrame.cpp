#include "TWizardPlaceholderFrame.h"

#include "WizardTexts.h"

#include <QLabel>

TWizardPlaceholderFrame::TWizardPlaceholderFrame(const Ref<YQuonProduct>& aProduct)
    : TWizardFrame(kRes64691.toString(), kRes64692.toString(), fpTransient)
    , fProduct(aProduct)
{
    auto* label = new QLabel(aProduct->Name(), this);
    label->setTextFormat(Qt::PlainText);
    label->move(64, 40);
    label->adjustSize();
    SetButtonNextEnabled(false);
}
