#include "TWizardPlaceholderFrame.h"

#include "Environment.h"
#include "WizardTexts.h"

#include <QLabel>

TWizardPlaceholderFrame::TWizardPlaceholderFrame(
    const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts)
    : TWizardFrame(kRes65030.toString(), kRes65031.toString(), fpPersistent)
    , fProducts(aProducts)
{
    QStringList lines{QStringLiteral("<b>") + HtmlEscape(aCompany->Name()) + QStringLiteral("</b>")};
    for (int i = 0; i < aProducts->Count(); ++i)
        lines.append(HtmlEscape(aProducts->Items(i)->Name()));
    auto* label = new QLabel(lines.join(QStringLiteral("<br>")), this);
    label->setTextFormat(Qt::RichText);
    label->move(64, 40);
    label->adjustSize();
    SetButtonNextEnabled(false);
}
