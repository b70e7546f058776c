/*
 * Builds the login page and passes its entries on through the callbacks given at construction. The
 * constructor makes the brumo combo box, hidden at first, and takes the edits and check boxes from
 * NewCredentialControls. ButtonNextClick checks the user id, then the password, and calls fOnDone
 * when both are there.
 */
#include "TWizardQuonLoginFrame.h"

#include "TQuonAuthorization.h"
#include "WizardTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TWizardQuonLoginFrame::TWizardQuonLoginFrame(TQuonBrumo aBrumo, const Ref<YQuonAuthorization>& anAuthorization,
    bool aSaveAuthorization, const TShowConnectionSetup& anOnShowConnectionSetup, const TQuonLoginDone& anOnDone)
    : TWizardFrame(kRes65048.toString(), kRes65049.toString(), fpPersistent, kRes65050.toString())
    , fOnShowConnectionSetup(anOnShowConnectionSetup)
    , fOnDone(anOnDone)
{
    fDescriptionLabel = NewHtmlLabel(this, kWizardLoginDescription.toString(), 64, 40, 457);
    fDescriptionLabel->setObjectName(QStringLiteral("DescriptionLabel"));

    fBrumoComboBox = new QComboBox(this);
    fBrumoComboBox->setObjectName(QStringLiteral("BrumoComboBox"));
    fBrumoComboBox->setGeometry(240, 142, 169, 23);
    // The item's index stands for the enum value, in setCurrentIndex below and in the cast in
    // ButtonNextClick, so the items must be added in the order of the values, starting from 0.
    for (const TQuonBrumo brumo : {qbCZ, qbSK})
        fBrumoComboBox->addItem(kWizardBrumoItemPrefix.toString() + BrumoName(brumo));
    fBrumoComboBox->setCurrentIndex(aBrumo);
    // A hidden combo box keeps its index, so ButtonNextClick passes on aBrumo unless
    // ActivateDebugMode has shown the box and the user has changed it.
    fBrumoComboBox->hide();

    const TCredentialControls controls = NewCredentialControls(this, 174, QStringLiteral("UserIdEdit"),
        kWizardUserIdCaption.toString(), anAuthorization ? anAuthorization->UserId() : QString(),
        anAuthorization ? anAuthorization->Password() : QString(), aSaveAuthorization);
    fUserIdEdit = controls.NameEdit;
    fPasswordEdit = controls.PasswordEdit;
    fSaveAuthorizationCheckBox = controls.SaveAuthorizationCheckBox;
    fShowPasswordCheckBox = controls.ShowPasswordCheckBox;
}

QWidget* TWizardQuonLoginFrame::FocusTarget()
{
    return FirstEmpty({fUserIdEdit, fPasswordEdit});
}

void TWizardQuonLoginFrame::ButtonNextClick()
{
    const QString userId = fUserIdEdit->text().trimmed();
    if (userId.isEmpty()) {
        ShowEditWarning(fUserIdEdit, kRes65051.toString());
        return;
    }
    // Surrounding spaces are not part of the password: " abc " is passed on as "abc", and spaces
    // alone count as empty.
    const QString password = fPasswordEdit->text().trimmed();
    if (password.isEmpty()) {
        ShowEditWarning(fPasswordEdit, kRes65052.toString());
        return;
    }
    if (fOnDone)
        fOnDone(static_cast<TQuonBrumo>(fBrumoComboBox->currentIndex()), TQuonAuthorization::Create(userId, password),
            fSaveAuthorizationCheckBox->isChecked());
}

void TWizardQuonLoginFrame::LinkClick()
{
    if (fOnShowConnectionSetup)
        fOnShowConnectionSetup();
}

void TWizardQuonLoginFrame::ActivateDebugMode()
{
    fBrumoComboBox->show();
}

void TWizardQuonLoginFrame::FillSavedPassword(const Ref<YQuonAuthorization>& aSaved)
{
    // Nil is allowed here and leaves both edits as they are.
    if (aSaved)
        ::FillSavedPassword(fUserIdEdit, fPasswordEdit, aSaved->UserId(), aSaved->Password());
}

void TWizardQuonLoginFrame::ClearAndFocusPasswordEdit()
{
    ClearAndFocusPassword(fPasswordEdit, fShowPasswordCheckBox);
}
