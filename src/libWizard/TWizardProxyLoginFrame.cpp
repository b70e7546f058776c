/*
 * Builds the page for the proxy's user name and password and passes the entries on through the
 * callbacks given at construction. The constructor takes its edits and check boxes from
 * NewCredentialControls, and the other methods work on those. The password can also change from
 * outside, when a saved one is filled in or when it is cleared after a refusal.
 */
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
    const TCredentialControls controls = NewCredentialControls(this, 166, QStringLiteral("UserNameEdit"),
        kWizardUserNameCaption.toString(), anAuthorization ? anAuthorization->UserName() : QString(),
        anAuthorization ? anAuthorization->Password() : QString(), aSaveAuthorization);
    fUserNameEdit = controls.NameEdit;
    fPasswordEdit = controls.PasswordEdit;
    fSaveAuthorizationCheckBox = controls.SaveAuthorizationCheckBox;
    fShowPasswordCheckBox = controls.ShowPasswordCheckBox;
}

QWidget* TWizardProxyLoginFrame::FocusTarget()
{
    return FirstEmpty({fUserNameEdit, fPasswordEdit});
}

void TWizardProxyLoginFrame::ButtonNextClick()
{
    const QString userName = fUserNameEdit->text().trimmed();
    // Surrounding spaces are dropped first, so a name of spaces alone is refused too, and fOnDone
    // is not called.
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
    // The callback may be empty; the link then does nothing.
    if (fOnShowConnectionSetup)
        fOnShowConnectionSetup();
}

void TWizardProxyLoginFrame::ClearAndFocusPasswordEdit()
{
    ClearAndFocusPassword(fPasswordEdit, fShowPasswordCheckBox);
}

// The leading :: picks the free helper; without it the name would find this method, which takes a
// single argument.
void TWizardProxyLoginFrame::FillSavedPassword(const Ref<YProxyAuthorization>& aSaved)
{
    ::FillSavedPassword(fUserNameEdit, fPasswordEdit, aSaved->UserName(), aSaved->Password());
}
