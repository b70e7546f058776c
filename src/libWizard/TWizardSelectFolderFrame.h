#pragma once

#include "TWizardFrame.h"
#include "YQuonProduct.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TClickableLabel;

using TWizardSelectFolderDone = std::function<void(const QString& aFolderPath)>;

// Where the installation files are saved: a new folder on the desktop named after the product, or
// a complete path typed or picked in the folder dialog. Next hands the path on; whether the folder
// is empty is the saving's to check.
class TWizardSelectFolderFrame : public TWizardFrame
{
    Q_OBJECT

public:
    // aProduct (not nil, assertion) names the desktop folder, fixed from now on.
    TWizardSelectFolderFrame(const Ref<YQuonProduct>& aProduct, const TWizardSelectFolderDone& anOnDone);

    // The checked option, the one Tab stop of the two.
    QWidget* FocusTarget() override;
    // The path of the checked option; a custom path that is empty or not complete is refused with a
    // warning and the edit gets the focus.
    void ButtonNextClick() override;

    // The name offered on the desktop: the product's folder name, numbered when that is taken.
    const QString& DesktopFolderName() const { return fDesktopFolderName; }

    QRadioButton* DesktopFolderRadioButton() const { return fDesktopFolderRadioButton; }
    TClickableLabel* DesktopFolderNameLabel() const { return fDesktopFolderNameLabel; }
    QRadioButton* CustomFolderRadioButton() const { return fCustomFolderRadioButton; }
    TClickableLabel* CustomFolderDescriptionLabel() const { return fCustomFolderDescriptionLabel; }
    QLineEdit* CustomFolderEdit() const { return fCustomFolderEdit; }
    QPushButton* CustomFolderSelectButton() const { return fCustomFolderSelectButton; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* anEvent) override;

private:
    // The edit and its button follow the custom option; the edit's cue text while it is empty and
    // not focused.
    void UpdateControls();
    void CustomFolderSelectButtonClick();

    const TWizardSelectFolderDone fOnDone;
    QString fDesktopFolderName;
    QRadioButton* fDesktopFolderRadioButton = nullptr;
    TClickableLabel* fDesktopFolderNameLabel = nullptr;
    QRadioButton* fCustomFolderRadioButton = nullptr;
    TClickableLabel* fCustomFolderDescriptionLabel = nullptr;
    QLineEdit* fCustomFolderEdit = nullptr;
    QPushButton* fCustomFolderSelectButton = nullptr;
};
