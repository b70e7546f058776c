/*
 * Gives the wizard's pages their shared helpers: message dialogs, labels and options, the
 * credentials block, focus rules, accessible interfaces, fonts and locale. Titled messages are
 * split into title and text and joined again as HTML, which is why the helpers that insert names
 * and paths escape or highlight them first. Exceptions are caught by CallGuarded at the boundary
 * to the toolkit, while ShowEscapedException logs an exception and leaves its message box to the
 * main event loop.
 */
#include "Wizard.h"

#include "DorrikTexts.h"
#include "MessageDialogTexts.h"
#include "Quon.h"
#include "TClickableLabel.h"
#include "TClickableLabelAccessible.h"
#include "TMessageDialog.h"
#include "TVellLog.h"
#include "TWizardSpinner.h"
#include "TWizardSpinnerAccessible.h"
#include "WizardTexts.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QTranslator>

void ShowTitledMessage(
    TMsgDlgType aDialogType, const QString& aTitledText, std::initializer_list<TVellFormatArgument> anArguments)
{
    const TQuonTitledText text = SplitTitledText(aTitledText, anArguments);
    TheMessageDialog().Execute(
        FormatWithObjects(QStringLiteral("<b>%s</b><br>%s"), {text.Title, text.Text}), aDialogType, {mbOK}, 0);
}

void ShowEditWarning(QWidget* aControl, const QString& aText)
{
    TheMessageDialog().Execute(aText, mtWarning, {mbOK}, 0);
    FocusControl(aControl);
}

bool IsPlainKey(const QKeyEvent& anEvent)
{
    // Enter on the keypad carries KeypadModifier and still passes; Shift+Enter does not.
    return (anEvent.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void FocusControl(QWidget* aControl)
{
    VELL_ASSERT(aControl);
    // isVisible() is also false while a parent is hidden, so a call made before the window is
    // shown does nothing. The policy is tested here because setFocus() itself does not refuse a
    // widget with NoFocus.
    if (aControl->isEnabled() && aControl->isVisible() && aControl->focusPolicy() != Qt::NoFocus)
        aControl->setFocus();
}

QLabel* NewEditLabel(QWidget* anEdit, const QString& aCaption, bool aBold)
{
    auto* label = new QLabel(aCaption, anEdit->parentWidget());
    if (aBold) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    label->adjustSize();
    // Reads the size adjusted above and the edit's geometry, so the edit must be placed before
    // this function is called. For an edit at x 240, 23 high, a label of 100 × 15 goes to x 132, 4
    // pixels below the edit's top.
    label->move(anEdit->x() - 8 - label->width(), anEdit->y() + (anEdit->height() - label->height()) / 2);
    // With a buddy, a "&" shortcut in the caption moves the focus to the edit.
    label->setBuddy(anEdit);
    return label;
}

QLabel* NewHtmlLabel(QWidget* aParent, const QString& aHtml, int aLeft, int aTop, int aWidth)
{
    auto* label = new QLabel(aParent);
    SetUpHtmlLabel(label, aHtml, aLeft, aTop, aWidth);
    return label;
}

void SetUpHtmlLabel(QLabel* aLabel, const QString& aHtml, int aLeft, int aTop, int aWidth)
{
    aLabel->setTextFormat(Qt::RichText);
    aLabel->setWordWrap(true);
    aLabel->setText(aHtml);
    // Measured last, because the height depends on the format, wrapping and text set above.
    aLabel->setGeometry(aLeft, aTop, aWidth, aLabel->heightForWidth(aWidth));
}

QRadioButton* NewBoldOption(QWidget* aParent, const QString& aName, const QString& aCaption, const QRect& aGeometry)
{
    auto* option = new QRadioButton(aCaption, aParent);
    option->setObjectName(aName);
    QFont bold = option->font();
    bold.setBold(true);
    option->setFont(bold);
    option->setGeometry(aGeometry);
    return option;
}

TClickableLabel* NewOptionLabel(QRadioButton* anOption, const QString& aName)
{
    auto* label = new TClickableLabel(anOption->parentWidget());
    label->setObjectName(aName);
    // Also matters to WizardAccessibleInterface, which offers its link interface only to labels
    // that are links.
    label->SetLink(false);
    // With the option as context object, the connection ends when the option is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(label, &TClickableLabel::Clicked, anOption, [anOption] {
        anOption->setChecked(true);
        anOption->setFocus(Qt::MouseFocusReason);
    });
    return label;
}

void GroupOptions(std::initializer_list<QRadioButton*> anOptions)
{
    // Copied because the initializer list's array ends with the call, while the lambda lives on in
    // the connections.
    const QList<QRadioButton*> options(anOptions);
    // ClickFocus keeps an unchecked option clickable but out of the Tab order. Moving the choice
    // toggles two options and so runs this twice; each run sets every policy from the current
    // state, so the last one leaves them right.
    const auto followChoice = [options] {
        for (QRadioButton* option : options)
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* option : options)
        QObject::connect(option, &QRadioButton::toggled, option, followChoice);
    // Covers the choice made before the connections existed, for which no signal comes.
    followChoice();
}

QRadioButton* CheckedOption(std::initializer_list<QRadioButton*> anOptions)
{
    for (QRadioButton* option : anOptions)
        if (option->isChecked())
            return option;
    return nullptr;
}

void AddOptionDescription(QRadioButton* anOption, const QString& aPlainText)
{
    const QString description = anOption->accessibleDescription();
    // Repeated calls add up: "A" followed by "B" reads "A B".
    anOption->setAccessibleDescription(description.isEmpty() ? aPlainText : description + u' ' + aPlainText);
}

namespace {

// Qt asks with the name of the object's class and then of its base classes, which is what makes
// the casts valid. A null answer lets Qt carry on with its other factories, so a label that is not
// a link is presented as an ordinary one.
QAccessibleInterface* WizardAccessibleInterface(const QString& aClassName, QObject* anObject)
{
    if (aClassName == u"TWizardForm")
        return new QAccessibleWidget(static_cast<QWidget*>(anObject), QAccessible::Window);
    if (aClassName == u"TWizardSpinner")
        return new TWizardSpinnerAccessible(static_cast<TWizardSpinner*>(anObject));
    if (aClassName == u"TClickableLabel" && static_cast<TClickableLabel*>(anObject)->IsLink())
        return new TClickableLabelAccessible(static_cast<TClickableLabel*>(anObject));
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(WizardAccessibleInterface);
}

QFont SemiboldFont(const QFont& aFont, bool aBold)
{
    QFont font = aFont;
    if (aBold)
        font.setBold(true);
    else
        font.setFamily(kWizardSemiboldFontFamily.toString());
    return font;
}

bool SemiboldFontInstalled()
{
    return QFontDatabase::hasFamily(kWizardSemiboldFontFamily.toString());
}

bool InstallQtTranslation(QTranslator& rTranslator)
{
    // On failure nothing is installed and Qt's texts stay as they were.
    if (!rTranslator.load(QStringLiteral("qtbase_sk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(&rTranslator);
    return true;
}

void UseSlovakFormats()
{
    // Affects only QLocale objects default-constructed from now on, so it belongs before the
    // widgets that format numbers or dates are created.
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
}

QLineEdit* FirstEmpty(std::initializer_list<QLineEdit*> anEdits)
{
    // The text is not trimmed: an edit holding only blanks counts as filled.
    for (QLineEdit* edit : anEdits)
        if (edit->text().isEmpty())
            return edit;
    return nullptr;
}

TCredentialControls NewCredentialControls(QWidget* aParent, int aTop, const QString& aNameEditName,
    const QString& aNameCaption, const QString& aName, const QString& aPassword, bool aSave)
{
    TCredentialControls controls{};
    controls.NameEdit = new QLineEdit(aName, aParent);
    controls.NameEdit->setObjectName(aNameEditName);
    controls.NameEdit->setGeometry(240, aTop, 169, 23);
    // Follows setGeometry, since the label is placed from the edit's position.
    NewEditLabel(controls.NameEdit, aNameCaption, true);
    controls.PasswordEdit = new QLineEdit(aPassword, aParent);
    controls.PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    // 31 is the 23 pixels of the name edit plus a gap of 8. With aTop 100 the four rows start at
    // 100, 131, 161 and 184.
    controls.PasswordEdit->setGeometry(240, aTop + 31, 169, 23);
    controls.PasswordEdit->setEchoMode(QLineEdit::Password);
    // "*" rather than the style's dot.
    controls.PasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    NewEditLabel(controls.PasswordEdit, kWizardPasswordCaption.toString(), true);
    controls.SaveAuthorizationCheckBox = new QCheckBox(kWizardSaveAuthorizationCaption.toString(), aParent);
    controls.SaveAuthorizationCheckBox->setObjectName(QStringLiteral("SaveAuthorizationCheckBox"));
    controls.SaveAuthorizationCheckBox->setGeometry(240, aTop + 61, 193, 17);
    controls.SaveAuthorizationCheckBox->setChecked(aSave);
    controls.ShowPasswordCheckBox = new QCheckBox(kWizardShowPasswordCaption.toString(), aParent);
    controls.ShowPasswordCheckBox->setObjectName(QStringLiteral("ShowPasswordCheckBox"));
    controls.ShowPasswordCheckBox->setGeometry(240, aTop + 84, 193, 17);
    // The lambda needs its own copy of the pointer, because controls is a local that has gone by
    // the time the box is toggled.
    QLineEdit* passwordEdit = controls.PasswordEdit;
    QObject::connect(controls.ShowPasswordCheckBox, &QCheckBox::toggled, passwordEdit, [passwordEdit](bool aChecked) {
        passwordEdit->setEchoMode(aChecked ? QLineEdit::Normal : QLineEdit::Password);
    });
    return controls;
}

void ClearAndFocusPassword(QLineEdit* aPasswordEdit, const QCheckBox* aShowPassword)
{
    if (aShowPassword->isChecked())
        return;
    aPasswordEdit->clear();
    FocusControl(aPasswordEdit);
}

void FillSavedPassword(const QLineEdit* aNameEdit, QLineEdit* aPasswordEdit, const QString& aName, const QString& aPassword)
{
    // Both tests protect what the user has typed meanwhile: a password already begun stays, and
    // another name does not receive this password. Only the edit's text is trimmed, so " anna "
    // matches a saved "anna".
    if (aPasswordEdit->text().isEmpty() && aNameEdit->text().trimmed() == aName)
        aPasswordEdit->setText(aPassword);
}

void ShowFriendlyError(const Ref<YQuonFriendlyError>& anError)
{
    TMessageDialog& dialog = TheMessageDialog();
    // The dialog is shared with the other messages, so it is reset first and all settings follow.
    dialog.Reset();
    // A solution that has blank lines between its paragraphs gets one after the title as well.
    const QString format = anError->Solution().contains(QStringLiteral("<br><br>"))
        ? QStringLiteral("<b>%s</b><br><br>%s")
        : QStringLiteral("<b>%s</b><br>%s");
    dialog.SetMessageHtml(FormatWithObjects(format, {anError->Title(), anError->Solution()}));
    dialog.SetDetailsTitleText(kRes65042.toString());
    dialog.SetDetailsText(anError->TechDetails()->JoinedBy(QStringLiteral("\r\n")));
    dialog.SetDialogType(mtWarning);
    dialog.SetButtons({mbOK});
    dialog.SetWidth(640);
    dialog.ShowModal();
}

void ShowInstallNotStarted(const QString& aFolderPath, const QString& aStartFileName)
{
    // cleanPath works with "/", so the native separators come last: "C:/a/../b/" becomes "C:/b"
    // and then, on Windows, "C:\b".
    ShowTitledMessage(mtWarning, kWizardInstallNotStarted.toString(),
        {HtmlEscape(aStartFileName), HighlightHtml(QDir::toNativeSeparators(QDir::cleanPath(aFolderPath)))});
}

void ShowConfigNotSaved(const QString& aFilePath, const QString& aReason)
{
    ShowTitledMessage(mtWarning, kConfigNotSavedMessage.toString(),
        {HighlightHtml(QDir::toNativeSeparators(aFilePath)), HtmlEscape(aReason)});
}

void ShowPlainMessage(const QString& aText)
{
    QMessageBox box(
        QMessageBox::NoIcon, QCoreApplication::applicationName(), aText, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void ShowEscapedException(const std::exception& anException)
{
    const auto* exception = dynamic_cast<const EException*>(&anException);
    // The text is copied out now, because the exception may be gone when the queued call runs.
    const QString text = exception ? exception->Message() : QString::fromUtf8(anException.what());
    AppLog()->Error(QStringLiteral("Exception: %s"), {text});
    // Widgets may be used only on the main thread, where qApp lives. The queued call returns at
    // once even from that thread, so the box opens no nested event loop inside the code that is
    // handling the exception.
    QMetaObject::invokeMethod(
        qApp,
        [text] { QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), text); },
        Qt::QueuedConnection);
}

void CallGuarded(const TVellReferenceToProcedure& aProcedure)
{
    try {
        // Whatever is thrown here, including types not derived from std::exception, ends in the
        // handler below. It has to be called within the catch block, as the current exception
        // exists only there.
        aProcedure();
    } catch (...) {
        HandleCurrentException();
    }
}
