/*
 * Holds the client's fixed texts as compile-time string views, which callers turn into a QString
 * when they need one. Texts with %s are formats, so a change to one has to keep its placeholders
 * in number and order in step with the arguments at the place of use. In a titled text the bar
 * separates the title from the explanation and is not shown. Many of the refusals are raised while
 * the command line is parsed or the credentials are resolved, and reach the caller as an error
 * string.
 */
#pragma once

#include "DorrikTexts.h"

#include <QStringView>

// The Slovak texts of the command-line client; those it shares with the wizard are in DorrikTexts.h.
// Titled texts are "title|solution".

// Failures: the heading of the technical details, and the client's own refusals.
inline constexpr QStringView kCliTechDetailsHeading = u"Podrobnosti pre odborníkov:";
// %s: the company's name, the licence number.
inline constexpr QStringView kCliUnknownLicenseNumber
    = u"Neznáme licenčné číslo|Firma %s nemá program s licenčným číslom %s. Programy firmy vypíše príkaz list.";
// A bare title without a bar: UnexpectedErrorText puts the exception's description on the line
// below it.
inline constexpr QStringView kCliUnexpectedError = u"Neočakávaná chyba";
inline constexpr QStringView kCliInterrupted = u"Prerušené.";

// The course of a download. %s: the folder; then the installation's start file.
inline constexpr QStringView kCliDownloading = u"Sťahovanie súborov...";
inline constexpr QStringView kCliSaving = u"Ukladanie inštalačných súborov...";
inline constexpr QStringView kCliSaved = u"Inštalačné súbory sú uložené v priečinku %s";
inline constexpr QStringView kCliInstallStart = u"Inštaláciu spustíte otvorením súboru %s";

// Reading passwords from a terminal.
inline constexpr QStringView kCliPasswordPrompt = u"Heslo: ";
// Ends with a space, like the prompt above, to part the prompt from the cursor.
inline constexpr QStringView kCliProxyPasswordPrompt = u"Heslo pre proxy server: ";

// Wrong use. %s: the option or argument.
inline constexpr QStringView kCliUsageHint = u"Návod vypíše zbernik-cli --help.";
// %s is the whole argument. It also answers a value given to an option that takes none, so
// "--json=1" is named in full.
inline constexpr QStringView kCliUnknownOption = u"Neznáma voľba %s.";
// %s is the option's name alone. Used both for a missing value and for an empty one, as in
// "--user=".
inline constexpr QStringView kCliMissingValue = u"Voľba %s potrebuje hodnotu.";
// %s is the first argument too many: the second for list, the third for download, counting the
// command itself.
inline constexpr QStringView kCliUnexpectedArgument = u"Nečakaný argument %s.";
// For a command line that has options at most, but no command.
inline constexpr QStringView kCliMissingCommand = u"Chýba príkaz list alebo download.";
inline constexpr QStringView kCliUnknownCommand = u"Neznámy príkaz %s.";
inline constexpr QStringView kCliMissingLicenseNumber = u"Príkaz download potrebuje licenčné číslo.";
inline constexpr QStringView kCliMissingTargetFolder = u"Príkaz download potrebuje priečinok: --to PRIEČINOK.";
// The option comes first, then the command it belongs to: --to with download, --json with list.
inline constexpr QStringView kCliOptionOnlyFor = u"Voľba %s patrí len k príkazu %s.";
// The comparison is exact, so "cz" in small letters ends here too.
inline constexpr QStringView kCliInvalidBrumo = u"Voľba --brumo pozná len CZ a SK, nie %s.";
// %s is the whole value, whichever part of it was refused: a missing colon, the host or the port.
inline constexpr QStringView kCliInvalidProxy
    = u"Voľba --proxy pozná system, direct alebo HOST:PORT (port 1 až 65535), nie %s.";
inline constexpr QStringView kCliExclusiveOptions = u"Voľby %s a %s sa vylučujú.";
// Shown when there is neither --user nor a saved user id.
inline constexpr QStringView kCliMissingUserId = u"Chýba ID užívateľa: zadajte ho voľbou --user.";
// Also shown when a password is saved, but for another user id than the one given.
inline constexpr QStringView kCliMissingPassword
    = u"Chýba heslo: pošlite ho na štandardný vstup s voľbou --password-stdin.";
// Shown when --proxy-password-stdin comes without --proxy-user and no proxy credentials are saved
// that could supply the name.
inline constexpr QStringView kCliMissingProxyUserName = u"Chýba meno pre proxy server: zadajte ho voľbou --proxy-user.";
// %s: the environment variable, its value.
inline constexpr QStringView kCliInvalidHostVariable = u"Premenná %s musí byť hostiteľ s voliteľným portom, nie %s.";
inline constexpr QStringView kCliMissingStdinLine = u"Na štandardnom vstupe chýba riadok s heslom.";

// Has to be kept in step by hand with the parser's option rules, the commands and the codes of
// TCliExitCode. The parser also takes -h, which is not listed. Descriptions start in one column;
// where the option is too long for that, as with --proxy, the description moves to the next line.
inline constexpr QStringView kCliUsage
    = u"Použitie:\n"
      u"  zbernik-cli [voľby] list [--json]\n"
      u"  zbernik-cli [voľby] download LICENČNÉ_ČÍSLO --to PRIEČINOK\n"
      u"\n"
      u"Príkazy:\n"
      u"  list                   vypíše firmu a jej programy; s --json ako jeden objekt JSON\n"
      u"  download               stiahne program s licenčným číslom a uloží jeho inštalačné súbory\n"
      u"                         do nového alebo prázdneho priečinka\n"
      u"\n"
      u"Voľby:\n"
      u"  --brumo CZ|SK          inštancia servera Brumo (predvolená podľa jazyka programu)\n"
      u"  --user ID              ID užívateľa (predvolené: uložené)\n"
      u"  --password-stdin       heslo je prvý riadok štandardného vstupu\n"
      u"  --proxy system|direct|HOST:PORT\n"
      u"                         pripojenie pre tento beh (predvolené: uložené)\n"
      u"  --proxy-user MENO      meno pre proxy server\n"
      u"  --proxy-password-stdin heslo pre proxy server je ďalší riadok štandardného vstupu\n"
      u"  --save-credentials     po úspešnom prihlásení uloží zadané prihlasovacie údaje\n"
      u"                         (aj pre proxy server)\n"
      u"  --forget-credentials   po úspešnom prihlásení zabudne uložené prihlasovacie údaje\n"
      u"  --debug                zapisuje ladiaci záznam Dorrik.log do priečinka údajov programu\n"
      u"  --help                 vypíše tento návod\n"
      u"\n"
      u"Heslá sa nikdy nezadávajú na príkazovom riadku. Po úspešnom prihlásení sa uloží použité\n"
      u"pripojenie; uložené prihlasovacie údaje, ktoré sa použili, zostanú uložené.\n"
      u"\n"
      u"Premenné prostredia nahrádzajú rovnomenné nastavenia zostavenia:\n"
      u"  ZBERNIK_BRUMO_CZ_HOST, ZBERNIK_BRUMO_SK_HOST\n"
      u"                         HOST[:PORT] servera Brumo, napríklad lokálneho brumo-demo\n"
      u"  ZBERNIK_EXTRA_CA_FILE  certifikát CA, ktorému program dôveruje popri systémových;\n"
      u"                         prázdna hodnota: žiadny\n"
      u"\n"
      u"Návratové kódy: 0 hotovo, 1 chybné použitie, 2 nesprávne prihlasovacie údaje, 3 proxy server\n"
      u"odmietol prihlásenie, 4 chyba komunikácie, 5 server alebo program nie je dostupný, 6 súbory\n"
      u"sa nepodarilo uložiť, 7 neznáme licenčné číslo alebo skončené predplatné, 8 neočakávaná chyba,\n"
      u"130 prerušené (Ctrl+C).\n";
