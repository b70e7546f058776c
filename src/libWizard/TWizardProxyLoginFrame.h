#pragma once

#include "TWizardFrame.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The page that asks for the proxy credentials when the proxy demands them (Basic authorization).
class TWizardProxyLoginFrame : public TWizardFrame
{
    Q_OBJECT

public:
    // anAuthorization (may be nil) fills the two fields.
    TWizardProxyLoginFrame(const Ref<YProxyAuthorization>& anAuthorization, bool aSaveAuthorization,
        const TShowConnectionSetup& anOnShowConnectionSetup, const TProxyLoginDone& anOnDone);

    // The first empty edit; none when both are filled.
    QWidget* FocusTarget() override;
    void ButtonNextClick() override;
    void LinkClick() override;
    // After a refused proxy login: the password emptied and focused, unless it is shown.
    void ClearAndFocusPasswordEdit();
    // The saved password (not nil) from the keyring, into the empty password edit of its user name.
    void FillSavedPassword(const Ref<YProxyAuthorization>& aSaved);

    // The controls, for the tests and the screenshots.
    QLineEdit* UserNameEdit() const { return fUserNameEdit; }
    QLineEdit* PasswordEdit() const { return fPasswordEdit; }
    QCheckBox* SaveAuthorizationCheckBox() const { return fSaveAuthorizationCheckBox; }
    QCheckBox* ShowPasswordCheckBox() const { return fShowPasswordCheckBox; }

private:
    const TShowConnectionSetup fOnShowConnectionSetup;
    const TProxyLoginDone fOnDone;
    QLineEdit* fUserNameEdit = nullptr;
    QLineEdit* fPasswordEdit = nullptr;
    QCheckBox* fSaveAuthorizationCheckBox = nullptr;
    QCheckBox* fShowPasswordCheckBox = nullptr;
};
