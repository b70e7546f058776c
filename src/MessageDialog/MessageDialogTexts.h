#pragma once

#include <QStringView>

// The Slovak texts of the message dialog, named after their resource identifiers.

// Button captions, in the order of TMsgDlgBtn.
inline constexpr QStringView kRes65058 = u"&Áno";
inline constexpr QStringView kRes65059 = u"&Nie";
inline constexpr QStringView kRes65060 = u"&OK";
inline constexpr QStringView kRes65061 = u"&Storno";
inline constexpr QStringView kRes65062 = u"&Prerušiť";
inline constexpr QStringView kRes65063 = u"&Znovu";
inline constexpr QStringView kRes65064 = u"&Ignorovať";
inline constexpr QStringView kRes65065 = u"&Všetko";
inline constexpr QStringView kRes65066 = u"Nie pre všetkých";
inline constexpr QStringView kRes65067 = u"Áno pre všetkých";
inline constexpr QStringView kRes65068 = u"Pomocník";
inline constexpr QStringView kRes65069 = u"Zavrieť";

// Captions by dialog kind: warning, error, information, confirmation.
inline constexpr QStringView kRes65071 = u"Dôležité upozornenie";
inline constexpr QStringView kRes65041 = u"Chyba";
inline constexpr QStringView kRes65070 = u"Informácie";
inline constexpr QStringView kRes65040 = u"Otázka";

// The title of the technical details.
inline constexpr QStringView kRes65042 = u"Podrobnosti pre odborníkov";
// The context menu of the details: select all, copy.
inline constexpr QStringView kRes65056 = u"Vybr&at všetko";
inline constexpr QStringView kRes65057 = u"&Kopírovať";
