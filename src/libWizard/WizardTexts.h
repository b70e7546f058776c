#pragma once

#include <QStringView>

// The texts of the wizard's window and its messages.

// The product title: the window's caption and the application's name.
inline constexpr QStringView kWizardTitle = u"Zbernik";
// Appended to the caption in debug mode.
inline constexpr QStringView kWizardDebugSuffix = u" (Debug)";
inline constexpr QStringView kWizardLogoHint = u"Otvoriť web Kavrel Company";
// The logo for a screen reader: a link to that site.
inline constexpr QStringView kWizardLogoName = u"Web Kavrel Company";
// The animation of the working pages for a screen reader.
inline constexpr QStringView kWizardSpinnerName = u"Prebieha spracovanie";
inline constexpr QStringView kWizardBackCaption = u"< &Späť";
inline constexpr QStringView kWizardNextCaption = u"&Ďalej >";
inline constexpr QStringView kWizardCancelCaption = u"&Storno";

// Plain message boxes of the debug keys (in English, like the log).
inline constexpr QStringView kWizardDebugModeActive = u"Debug mode is already active.";
inline constexpr QStringView kWizardNoLogFile = u"Log file does not exist.";

// The login page.
inline constexpr QStringView kRes65048 = u"Prihlasovacie údaje";
inline constexpr QStringView kRes65049 = u"Vyplňte prihlasovacie údaje pre sťahovanie programov";
inline constexpr QStringView kRes65050 = u"&Nastavenie pripojenia";
inline constexpr QStringView kRes65051 = u"Užívateľský identifikátor musí byť vyplnený.";
inline constexpr QStringView kRes65052 = u"Heslo musí byť vyplnené.";
inline constexpr QStringView kWizardLoginDescription
    = u"Tento sprievodca vám pomôže so stiahnutím a nainštalovaním programov od spoločnosti Kavrel Company. "
      u"Prihlasovacie údaje pre sťahovanie programov ste obdržali na základe vašej objednávky. Tieto údaje sú "
      u"zhodné pre všetky licencie programov zakúpené v rámci jednej firmy. Po kliknutí na tlačidlo "
      u"<font color=\"#0000C6\">Ďalej</font> získate zoznam predplatených licencii programov, ktoré si môžete "
      u"ihneď stiahnuť a nainštalovať.";
inline constexpr QStringView kWizardUserIdCaption = u"ID používateľa";
inline constexpr QStringView kWizardPasswordCaption = u"Heslo";
inline constexpr QStringView kWizardSaveAuthorizationCaption = u"Uložiť prihlasovacie údaje";
inline constexpr QStringView kWizardShowPasswordCaption = u"Zobraziť heslo";
// An item of the instance list is this followed by the instance's name.
inline constexpr QStringView kWizardBrumoItemPrefix = u"Brumo ";

// The fetching page.
inline constexpr QStringView kRes64717 = u"Prihlasovacie údaje";
inline constexpr QStringView kRes64718 = u"Overovanie prihlasovacích údajov";

// The proxy login page.
inline constexpr QStringView kRes64719 = u"Prihlásenie k proxy serveru";
inline constexpr QStringView kRes64688 = u"Vyplňte prihlasovacie údaje pre pripojenie k internetu";
inline constexpr QStringView kRes64689 = u"&Nastavenie pripojenia";
inline constexpr QStringView kRes64690 = u"Užívateľské meno musí byť vyplnené.";
inline constexpr QStringView kWizardProxyLoginDescription
    = u"<b>Proxy server vo vašej firemnej sieti</b> vyžaduje prihlásenie pre pripojenie k internetu. "
      u"Prihlasovacie údaje získate od správcu vašej firemnej siete. Tento Zbernik umožňuje autorizáciu k proxy "
      u"serveru metódou BASIC (iné metódy nie sú podporované).";
inline constexpr QStringView kWizardUserNameCaption = u"Užívateľské meno";

// The connection settings dialog.
inline constexpr QStringView kWizardRoutingDialogCaption = u"Nastavenie pripojenia";
inline constexpr QStringView kWizardRoutingGroupCaption = u" Nastavenie servera proxy ";
#ifdef Q_OS_WIN
inline constexpr QStringView kWizardSystemRoutingCaption = u"Prevziať nastavenia servera proxy z Windows (odporúča sa)";
#else
inline constexpr QStringView kWizardSystemRoutingCaption
    = u"Prevziať nastavenia servera proxy zo systému (odporúča sa)";
#endif
inline constexpr QStringView kWizardDirectRoutingCaption = u"Priame pripojenie na internet (nepoužívať server proxy)";
inline constexpr QStringView kWizardCustomRoutingCaption = u"Použiť toto zadané nastavenie servera proxy:";
inline constexpr QStringView kWizardHostCaption = u"Adresa";
inline constexpr QStringView kWizardPortCaption = u"Port";
inline constexpr QStringView kWizardOkCaption = u"&OK";
inline constexpr QStringView kRes65044 = u"Adresa (alebo URL) proxy servera musí byť vyplnená.";
inline constexpr QStringView kRes65045 = u"Adresa (alebo URL) proxy servera nie je vyplnená správne.";
inline constexpr QStringView kRes65046 = u"Port proxy servera musí byť vyplnený.";
inline constexpr QStringView kRes65047 = u"Port proxy servera nie je vyplnený správne.";

// The product page; its list texts are shared with the command-line client (DorrikTexts.h).
inline constexpr QStringView kRes65030 = u"Zoznam programov";
inline constexpr QStringView kRes65031 = u"Vyberte program ktorý chcete stiahnuť";
inline constexpr QStringView kRes65036 = u"Nie je vybraný žiadny program|Musíte označiť program ktorý chcete stiahnuť.";
// The font of the product names and of the desktop folder's name when it is installed.
inline constexpr QStringView kWizardSemiboldFontFamily = u"Segoe UI Semibold";

// The download page.
inline constexpr QStringView kRes64691 = u"Sťahovanie programu";
inline constexpr QStringView kRes64692 = u"Prebieha sťahovanie inštalačných súborov";
inline constexpr QStringView kWizardDownloadingFilesCaption = u"Sťahovanie súborov...";

// The install-or-save page.
inline constexpr QStringView kRes64693 = u"Inštalovať alebo uložiť";
inline constexpr QStringView kRes64694 = u"Rozhodnite, či chcete teraz spustiť inštaláciu";
inline constexpr QStringView kRes64695 = u"&Inštalovať";
inline constexpr QStringView kWizardRunCaption = u"Inštalovať program";
inline constexpr QStringView kWizardRunDescription = u"Vyberte, ak chcete teraz nainštalovať program na tento počítač.";
// With its trailing blank.
inline constexpr QStringView kWizardSaveCaption = u"Uložiť inštaláciu programu ";
inline constexpr QStringView kWizardSaveDescription
    = u"Zvoľte, ak chcete uložiť inštalačné súbory programu do priečinka, odkiaľ môžete inštaláciu neskôr spustiť "
      u"(napr. na inom počítači).";
// The start file could not be opened on this computer; %s is the start file, %s the highlighted folder
// that keeps the installation files.
inline constexpr QStringView kWizardInstallNotStarted
    = u"Inštaláciu sa nepodarilo spustiť|Súbor %s sa na tomto počítači nedá otvoriť, preto sa inštalácia "
      u"nespustila. Inštalačné súbory sú uložené v priečinku „%s“, ktorý sa otvorí v správcovi súborov. "
      u"Odtiaľ môžete inštaláciu spustiť neskôr (napr. na inom počítači).";

// The folder page and its folder dialog.
inline constexpr QStringView kRes64699 = u"Uloženie inštalácie";
inline constexpr QStringView kRes64700 = u"Vyberte priečinok na uloženie inštalačných súborov";
inline constexpr QStringView kRes64701 = u"&Uložiť";
inline constexpr QStringView kRes64702 = u"Vyplňte alebo vyberte cestu k priečinku";
inline constexpr QStringView kRes64703
    = u"Priečinok nie je vyplnený|Musíte vyplniť alebo vybrať priečinok do ktoreho budú uložené inštalačné súbory.";
#ifdef Q_OS_WIN
inline constexpr QStringView kRes64672
    = u"Priečinok je vyplnený chybne|Musíte vyplniť úplnú cestu k priečinku do ktorej chcete uložiť inštalačné "
      u"súbory.<br>Úplná cesta začína písmenom disku alebo názvom počítača v sieti a jeho zdieľaným priečinkom.";
#else
inline constexpr QStringView kRes64672
    = u"Priečinok je vyplnený chybne|Musíte vyplniť úplnú cestu k priečinku do ktorej chcete uložiť inštalačné "
      u"súbory.<br>Úplná cesta začína znakom „/“, napríklad /home/meno/Inštalácie.";
#endif
inline constexpr QStringView kRes64673 = u"Nepoužiteľné umiestnenie|Vybrané umiestnenie nie je priečinok do ktorého "
                                         u"by bolo možné uložiť inštalačné súbory.";
// The folder's name and the name of the dialog's button that makes a new folder.
inline constexpr QStringView kRes64674
    = u"Priečinok nie je prázdny|Vybraný priečinok %s nie je prázdny. Pre uloženie inštalačných súborov je možné "
      u"použiť iba prázdny priečinok,<br>ktorý neobsahuje žiadne súbory ani podpriečinky. Na vytvorenie nového "
      u"prázdneho priečinka môžete použiť tlačidlo %s.";
inline constexpr QStringView kRes64677 = u"Priečinok na uloženie inštalačných súborov";
// The dialog's new-folder button when the dialog does not name it.
inline constexpr QStringView kRes64678 = u"Nový priečinok";
// The folder dialog's type of a folder, which Qt's Slovak texts lack.
inline constexpr QStringView kWizardFolderTypeName = u"Priečinok";
inline constexpr QStringView kWizardDesktopFolderCaption = u"Uložiť na plochu";
inline constexpr QStringView kWizardDesktopFolderDescription
    = u"Zvoľte, pre uloženie inštalačných súborov do nasledujúceho priečinka na ploche:";
inline constexpr QStringView kWizardCustomFolderCaption = u"Uložiť do vlastného umiestnenia";
inline constexpr QStringView kWizardCustomFolderDescription
    = u"Zvoľte, pre uloženie inštalačných súborov do nasledujúceho priečinka:";
inline constexpr QStringView kWizardCustomFolderSelectCaption = u"Vybrať";

// The saving page.
inline constexpr QStringView kRes64697 = u"Príprava inštalácie";
inline constexpr QStringView kRes64698 = u"Prebieha ukladanie inštalačných súborov";
