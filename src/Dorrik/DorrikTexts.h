#pragma once

#include <QStringView>

// The Slovak texts that the wizard and the command-line client share; titled texts are "title|text".

// The list of products. %s: the company's registration number.
inline constexpr QStringView kRes65032 = u"IČO: %s";
// %s is the company's name.
inline constexpr QStringView kRes65033 = u"%s aktuálne nemá predplatené žiadne programy.";
// The subscription's end date and the licence number.
inline constexpr QStringView kRes65034 = u"predplatné do %s licencie %s";
inline constexpr QStringView kRes65035 = u"predplatné skončilo %s licencie %s";
// The service refuses to download a product whose subscription has ended. %s: the product's name, the
// licence number, the subscription's end date.
inline constexpr QStringView kSubscriptionEndedMessage
    = u"Predplatné skončilo|Predplatné programu %s s licenčným číslom %s skončilo %s. Program nie je možné stiahnuť.";

// After a login whose settings could not be written. %s: the configuration file, the system's reason.
inline constexpr QStringView kConfigNotSavedMessage
    = u"Nastavenia neboli uložené|Nastavenia sa nepodarilo uložiť do súboru %s: %s. Nastavenia z tohto "
      u"prihlásenia platia len do zatvorenia programu.";

// While a download waits to go on after its connection broke, or after answers of the server of
// another size than the file's. %d: the number of the try.
inline constexpr QStringView kDownloadRetryingText = u"Spojenie sa prerušilo, skúšam znova (%d. pokus)...";
inline constexpr QStringView kDownloadRetryingWrongSizeText
    = u"Nesprávna veľkosť súboru, skúšam znova (%d. pokus)...";

// The name of the installation description page among the saved files.
inline constexpr QStringView kRes64679 = u"Popis inštalácie.htm";
// The installer configuration file, when the service sent its content.
inline constexpr QStringView kInstallTxiFileName = u"install.txi";
