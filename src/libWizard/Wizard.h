#pragma once

#include "Environment.h"
#include "MessageDialog.h"
#include "Vell.h"
#include "YProxyAuthorization.h"
#include "YQuonAuthorization.h"
#include "YQuonCompany.h"
#include "YQuonFriendlyError.h"
#include "YQuonProductList.h"
#include "YQuonSession.h"

#include <QKeyEvent>
#include <QString>
#include <exception>
#include <functional>

class QCheckBox;
class QFont;
class QLabel;
class QLineEdit;
class QRect;
class QRadioButton;
class QTranslator;
class QWidget;
class TClickableLabel;

// Whether debug mode is on; it goes from rmNormal to rmDebug at most once per run.
enum TWizardRunningMode { rmNormal, rmDebug };
// A persistent page stays in the stack under later pages; a transient one (a working page) is
// removed as soon as another page is pushed over it.
enum TWizardFramePersistence { fpPersistent, fpTransient };
// The window's strips follow the top page.
using TUpdateFrameControls = std::function<void()>;

// The results of the login step's pages, bound to the coordinator.
using TShowConnectionSetup = std::function<void()>;
using TQuonLoginDone
    = std::function<void(TQuonBrumo aBrumo, const Ref<YQuonAuthorization>& anAuthorization, bool aSaveAuthorization)>;
using TProductsFetchingDone = std::function<void(
    const Ref<YQuonSession>& aSession, const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts)>;
using TProductsFetchingFailed = std::function<void(const Ref<YQuonFriendlyError>& anError)>;
using TProxyLoginDone = std::function<void(const Ref<YProxyAuthorization>& anAuthorization, bool aSaveAuthorization)>;

// What the user does with the downloaded files: install the program now or save the files.
enum TWizardIntent { wiInstall, wiSave };

// The information or warning of a titled text "title|text": the title in bold, the text below it with
// anArguments (HTML) put in after the split, so that a "|" in them stays text; one OK button. The
// titled text must hold exactly one "|" (assertion).
void ShowTitledMessage(
    TMsgDlgType aDialogType, const QString& aTitledText, std::initializer_list<TVellFormatArgument> anArguments = {});
// A warning about an input field (small HTML); the field gets the focus afterwards.
void ShowEditWarning(QWidget* aControl, const QString& aText);
// aControl (not nil, assertion) gets the focus if it can take it.
void FocusControl(QWidget* aControl);
// Whether anEvent's key was pressed without a modifier; keypad keys count as plain.
bool IsPlainKey(const QKeyEvent& anEvent);
// A label with aCaption to the left of anEdit, 8 pixels apart, vertically centred on it.
QLabel* NewEditLabel(QWidget* anEdit, const QString& aCaption, bool aBold);
// An HTML label at aLeft, aTop, aWidth wide, as high as its wrapped text.
QLabel* NewHtmlLabel(QWidget* aParent, const QString& aHtml, int aLeft, int aTop, int aWidth);
// aLabel made such an HTML label.
void SetUpHtmlLabel(QLabel* aLabel, const QString& aHtml, int aLeft, int aTop, int aWidth);
// An option in bold.
QRadioButton* NewBoldOption(QWidget* aParent, const QString& aName, const QString& aCaption, const QRect& aGeometry);
// A label named aName beside anOption whose click checks and focuses the option, as a click on the
// option's own text does; the cursor stays the arrow. The caller gives it its text and place.
TClickableLabel* NewOptionLabel(QRadioButton* anOption, const QString& aName);
// Of anOptions (siblings), only the checked one is a Tab stop, now and whenever the choice changes; the
// arrow keys move the choice among them.
void GroupOptions(std::initializer_list<QRadioButton*> anOptions);
// The checked one of anOptions, or nil.
QRadioButton* CheckedOption(std::initializer_list<QRadioButton*> anOptions);
// aPlainText follows what anOption's accessible description holds: a screen reader reads the texts
// under an option with it.
void AddOptionDescription(QRadioButton* anOption, const QString& aPlainText);
// The wizard's own kinds of accessible objects: the window is a frame, the spinner a busy animation,
// a link label a link with the press action. Once per run; later calls do nothing.
void InstallAccessibleInterfaces();
// aFont in "Segoe UI Semibold", or in bold when aBold (that family is not installed).
QFont SemiboldFont(const QFont& aFont, bool aBold);
// Whether "Segoe UI Semibold" is installed.
bool SemiboldFontInstalled();
// Qt's own texts (buttons of message boxes, file dialogs) in Slovak through rTranslator, which must
// live as long as they are shown; whether the translation is installed on this system.
bool InstallQtTranslation(QTranslator& rTranslator);
// Numbers and dates that Qt formats (the folder dialog's) are Slovak from now on, whatever the
// system's locale: QLocale's default.
void UseSlovakFormats();
// The first of the edits that is empty, or nil.
QLineEdit* FirstEmpty(std::initializer_list<QLineEdit*> anEdits);
// The credentials block of the login pages: a name edit and a password edit ("*" for each character)
// with bold labels, the check box "Uložiť prihlasovacie údaje" and the check box "Zobraziť heslo"
// that shows the password in clear text.
struct TCredentialControls {
    QLineEdit* NameEdit;
    QLineEdit* PasswordEdit;
    QCheckBox* SaveAuthorizationCheckBox;
    QCheckBox* ShowPasswordCheckBox;
};
// The block with the name edit at 240, aTop (its object name and caption given), the rest below it as
// both login pages lay it out, filled with aName, aPassword and aSave.
TCredentialControls NewCredentialControls(QWidget* aParent, int aTop, const QString& aNameEditName,
    const QString& aNameCaption, const QString& aName, const QString& aPassword, bool aSave);
// After a refused password: emptied and focused, unless the user sees it (aShowPassword checked).
void ClearAndFocusPassword(QLineEdit* aPasswordEdit, const QCheckBox* aShowPassword);
// A saved password that came late: into the empty password edit, when the name edit holds its name.
void FillSavedPassword(const QLineEdit* aNameEdit, QLineEdit* aPasswordEdit, const QString& aName, const QString& aPassword);

// A friendly error with its title, solution and technical details, 640 pixels wide; returns when
// the user has closed it.
void ShowFriendlyError(const Ref<YQuonFriendlyError>& anError);

// The warning that the start file in aFolderPath could not be opened on this computer, so that the
// installation did not start, and that the files are kept there; returns when the user has closed it.
void ShowInstallNotStarted(const QString& aFolderPath, const QString& aStartFileName);

// The warning that the configuration file aFilePath could not be written, with the system's reason
// aReason; returns when the user has closed it.
void ShowConfigNotSaved(const QString& aFilePath, const QString& aReason);

// A plain message box with the application's name as caption and an OK button.
void ShowPlainMessage(const QString& aText);
// The program's handler of escaped exceptions: logs the exception to the "App" log and shows it in
// a message box on the main thread. May be called from any thread.
void ShowEscapedException(const std::exception& anException);
// Runs aProcedure; an exception that leaves it goes to the program's handler. For everything the
// window toolkit calls, which must not be left by an exception.
void CallGuarded(const TVellReferenceToProcedure& aProcedure);
