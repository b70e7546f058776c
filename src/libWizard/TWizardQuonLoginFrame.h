#pragma once

#include "TWizardFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The first page: the user id and password of the download service, whether to save them, and in
// debug mode the service instance. Next hands valid entries to the coordinator.
class TWizardQuonLoginFrame : public TWizardFrame
{
    Q_OBJECT

public:
    // anAuthorization (may be nil) fills the two fields.
    TWizardQuonLoginFrame(TQuonBrumo aBrumo, const Ref<YQuonAuthorization>& anAuthorization, bool aSaveAuthorization,
        const TShowConnectionSetup& anOnShowConnectionSetup, const TQuonLoginDone& anOnDone);

    // The first empty edit; none when both are filled.
    QWidget* FocusTarget() override;
    void ButtonNextClick() override;
    void LinkClick() override;
    void ActivateDebugMode() override;
    // The saved credentials' password, come after the page was made: it fills the password while that
    // is still empty and the user id is still theirs.
    void FillSavedPassword(const Ref<YQuonAuthorization>& aSaved);
    // After a refused login: the password emptied and focused, unless it is shown.
    void ClearAndFocusPasswordEdit();

    // The controls, for the tests and the screenshots.
    QLabel* DescriptionLabel() const { return fDescriptionLabel; }
    QComboBox* BrumoComboBox() const { return fBrumoComboBox; }
    QLineEdit* UserIdEdit() const { return fUserIdEdit; }
    QLineEdit* PasswordEdit() const { return fPasswordEdit; }
    QCheckBox* SaveAuthorizationCheckBox() const { return fSaveAuthorizationCheckBox; }
    QCheckBox* ShowPasswordCheckBox() const { return fShowPasswordCheckBox; }

private:
    const TShowConnectionSetup fOnShowConnectionSetup;
    const TQuonLoginDone fOnDone;
    QLabel* fDescriptionLabel = nullptr;
    QComboBox* fBrumoComboBox = nullptr;
    QLineEdit* fUserIdEdit = nullptr;
    QLineEdit* fPasswordEdit = nullptr;
    QCheckBox* fSaveAuthorizationCheckBox = nullptr;
    QCheckBox* fShowPasswordCheckBox = nullptr;
};
