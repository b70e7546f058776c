#pragma once

#include "MessageDialog.h"
#include "Vell.h"
#include "YQuonFriendlyError.h"

#include <QPixmap>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

// Whether debug mode is on; it goes from rmNormal to rmDebug at most once per run.
enum TWizardRunningMode { rmNormal, rmDebug };
// A persistent page stays in the stack under later pages; a transient one (a working page) is
// removed as soon as another page is pushed over it.
enum TWizardFramePersistence { fpPersistent, fpTransient };
// The window's strips follow the top page.
using TUpdateFrameControls = std::function<void()>;

// The information or warning of a titled text "title|text": the title in bold, the text below it,
// one OK button. The text must hold exactly one "|" (assertion).
void ShowTitledMessage(TMsgDlgType aDialogType, const QString& aTitledText);
// A warning about an input field (small HTML); the field gets the focus afterwards.
void ShowEditWarning(QWidget* aControl, const QString& aText);
// aControl (not nil, assertion) gets the focus if it can take it.
void FocusControl(QWidget* aControl);
// A friendly error with its title, solution and technical details, 640 pixels wide; returns when
// the user has closed it.
void ShowFriendlyError(const Ref<YQuonFriendlyError>& anError);

// A plain message box with the application's name as caption and an OK button.
void ShowPlainMessage(const QString& aText);
// The program's handler of escaped exceptions: logs the exception to the "App" log and shows it in
// a message box on the main thread. May be called from any thread.
void ShowEscapedException(const std::exception& anException);
// Runs aProcedure; an exception that leaves it goes to the program's handler. For everything the
// window toolkit calls, which must not be left by an exception.
void CallGuarded(const TVellReferenceToProcedure& aProcedure);

// The logo of the title strip, 56 × 35.
QPixmap WizardLogoPixmap();
