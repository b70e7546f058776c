#pragma once

#include <QStringView>

// The texts of the wizard's window and its messages.

// The product title: the window's caption and the application's name.
inline constexpr QStringView kWizardTitle = u"Zbernik";
// Appended to the caption in debug mode.
inline constexpr QStringView kWizardDebugSuffix = u" (Debug)";
inline constexpr QStringView kWizardLogoHint = u"Otvoriť web Kavrel Company";
inline constexpr QStringView kWizardBackCaption = u"< &Späť";
inline constexpr QStringView kWizardNextCaption = u"&Ďalej >";
inline constexpr QStringView kWizardCancelCaption = u"&Storno";

// Plain message boxes of the debug keys (in English, like the log).
inline constexpr QStringView kWizardDebugModeActive = u"Debug mode is already active.";
inline constexpr QStringView kWizardNoLogFile = u"Log file does not exist.";

// The page that stands in for the login page until the wizard's pages exist.
inline constexpr QStringView kWizardPlaceholderMainTitle = u"Prihlásenie";
inline constexpr QStringView kWizardPlaceholderSubTitle = u"Prihlásenie do systému Kavrel Company";
inline constexpr QStringView kWizardPlaceholderText = u"Prihlasovacia stránka sa pripravuje.";
