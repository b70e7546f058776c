#pragma once

#include "TWizardFrame.h"

#include <functional>

class QRadioButton;
class TClickableLabel;

using TRunOrSaveDone = std::function<void(TWizardIntent anIntent)>;

// The choice between installing the program now and saving its installation files for later; the
// Next button says which of the two follows.
class TWizardInstallOrSaveFrame : public TWizardFrame
{
    Q_OBJECT

public:
    explicit TWizardInstallOrSaveFrame(const TRunOrSaveDone& anOnDone);

    // The checked option, the one Tab stop of the two.
    QWidget* FocusTarget() override;
    void ButtonNextClick() override;

    QRadioButton* RunRadioButton() const { return fRunRadioButton; }
    TClickableLabel* RunDescriptionLabel() const { return fRunDescriptionLabel; }
    QRadioButton* SaveRadioButton() const { return fSaveRadioButton; }
    TClickableLabel* SaveDescriptionLabel() const { return fSaveDescriptionLabel; }

private:
    void UpdateButtonNextCaption();

    const TRunOrSaveDone fOnDone;
    QRadioButton* fRunRadioButton;
    TClickableLabel* fRunDescriptionLabel;
    QRadioButton* fSaveRadioButton;
    TClickableLabel* fSaveDescriptionLabel;
};
