#include "TWizardProxyLoginFrame.h"

#include "TProxyAuthorization.h"
#include "WizardTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

TWizardProxyLoginFrame::TWizardProxyLoginFrame(const Ref<YProxyAuthorization>& anAuthorization, bool aSaveAuthorization,
    const TShowConnectionSetup& anOnShowConnectionSetup, const TProxyLoginDone& anOnDone)
    : TWizardFrame(kRes64719.toString(), kRes64688.toString(), fpPersistent, kRes64689.toString())
    , fOnShowConnectionSetup(anOnShowConnectionSetup)
    , fOnDone(anOnDone)
{
    NewHtmlLabel(this, kWizardProxyLoginDescription.toString(), 48, 40, 484)
        ->setObjectName(QStringLiteral("DescriptionLabel"));
    fUserNameEdit = new QLineEdit(this);
    fUserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    fUserNameEdit->setGeometry(240, 166, 169, 23);
    NewEditLabel(fUserNameEdit, kWizardUserNameCaption.toString(), true);
    fPasswordEdit = new QLineEdit(this);
    fPasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    fPasswordEdit->setGeometry(240, 197, 169, 23);
    NewEditLabel(fPasswordEdit, kWizardPasswordCaption.toString(), true);
    fSaveAuthorizationCheckBox = new QCheckBox(kWizardSaveAuthorizationCaption.toString(), this);
    fSaveAuthorizationCheckBox->setObjectName(QStringLiteral("SaveAuthorizationCheckBox"));
    fSaveAuthorizationCheckBox->setGeometry(240, 227, 193, 17);
    fShowPasswordCheckBox = new QCheckBox(kWizardShowPasswordCaption.toString(), this);
    fShowPasswordCheckBox->setObjectName(QStringLiteral("ShowPasswordCheckBox"));
    fShowPasswordCheckBox->setGeometry(240, 250, 193, 17);
    ConnectShowPassword(fShowPasswordCheckBox, fPasswordEdit);

    if (anAuthorization) {
        fUserNameEdit->setText(anAuthorization->UserName());
        fPasswordEdit->setText(anAuthorization->Password());
    }
    fSaveAuthorizationCheckBox->setChecked(aSaveAuthorization);
}

void TWizardProxyLoginFrame::Presented()
{
    FocusFirstEmpty({fUserNameEdit, fPasswordEdit});
}

void TWizardProxyLoginFrame::ButtonNextClick()
{
    const QString userName = fUserNameEdit->text().trimmed();
    if (userName.isEmpty()) {
        ShowEditWarning(fUserNameEdit, kRes64690.toString());
        return;
    }
    // The password goes exactly as typed: spaces may belong to it, and it may be empty.
    if (fOnDone)
        fOnDone(TProxyAuthorization::Create(userName, fPasswordEdit->text()), fSaveAuthorizationCheckBox->isChecked());
}

void TWizardProxyLoginFrame::LinkClick()
{
    if (fOnShowConnectionSetup)
        fOnShowConnectionSetup();
}

void TWizardProxyLoginFrame::ClearAndFocusPasswordEdit()
{
    ClearAndFocusPassword(fPasswordEdit, fShowPasswordCheckBox);
}
