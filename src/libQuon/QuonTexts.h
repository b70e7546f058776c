/*
 * Holds the Slovak texts that the client shows: friendly errors, saving failures, the installation
 * description page and the progress of a download. Each is a view of a literal, so it costs no
 * allocation until toString or formatting makes a QString of it. Placeholders and bracketed keys
 * are part of the contract with the code that fills them in: their number, order and kind must
 * survive a change of wording. In a titled text the first part, up to the bar, is the title and
 * the rest the solution.
 */
#pragma once

#include <QStringView>

// The Slovak texts of the download service client, named after their resource identifiers.

// The company's name when the service sends none.
inline constexpr QStringView kRes64710 = u"Firma";
// The release date on the installation description page; %s is the date.
inline constexpr QStringView kRes64711 = u"(zo dňa %s)";

// Friendly errors: titles, pieces of solutions (HTML) and titled texts ("title|solution").
inline constexpr QStringView kRes64704 = u"Pri komunikácii došlo k chybe na úrovni protokolu SSL/TLS.";
// The connection failed at the socket level, below TLS and HTTP, which have texts of their own in
// kRes64704 and kRes64731.
inline constexpr QStringView kRes64705 = u"Pri komunikácii došlo k chybe na úrovni sieťového pripojenia (socketu).";
// The connection could not be made within the time limit.
inline constexpr QStringView kRes64706 = u"Spojenie sa nepodarilo v časovom limite nadviazať.";
// A bare title, "Unexpected error", without a bar and solution.
inline constexpr QStringView kRes64707 = u"Neočakávaná chyba";
// The communication libraries could not be loaded, and an antivirus program is named as a possible
// cause. The line breaks are HTML tags, so the text must not be escaped before it is shown.
inline constexpr QStringView kRes64708
    = u"Nepodarilo sa načítať komunikačné knižnice. Je možné, že antivírusový systém v tomto počítači (napr. Avast "
      u"alebo ESET) zablokoval Zbernik. Pre overenie tejto možnosti dočasne pozastavte antivírus a skúste sa znovu "
      u"pripojiť. <br><br>Ak je pripojenie s pozastaveným antivírusom funkčné, je potrebné pridať Zbernik medzi "
      u"výnimky vo vašom antivírusovom systéme. Pre pomoc s nastavením antivírusu kontaktujte svojho správcu počítača "
      u"alebo dodávateľa antivírusového systému.";
// Points the user to the description for experts, so it makes sense only in an error that carries
// technical details.
inline constexpr QStringView kRes64709 = u"V programe došlo k neočakávanej chybe (viď. popis pre odborníkov).";
// TakeEvaluatedReply uses this titled text when a reply arrived but could not be read.
inline constexpr QStringView kRes64712 = u"Problém pri komunikácii so systémom Kavrel Company|Server Brumo neodpovedal "
                                         u"správne, pravdepodobne má technické problémy. Skúste sa pripojiť neskôr.";
// The fallback of FriendlyServiceError, for an error of the service that has no text of its own.
// The identifier and message are not in it; they go to the technical details.
inline constexpr QStringView kRes64713 = u"Problém pri komunikácii so systémom Kavrel Company|Server Brumo vrátil "
                                         u"neočakávanú chybu, pravdepodobne má technické problémy.";
// Tells the user to check the ID and password. It answers "AccessDenied" from GetProducts and
// PrepareProductDownload only.
inline constexpr QStringView kRes64714
    = u"Nesprávne prihlasovacie údaje|Skontrolujte či máte správne vyplnený ID užívateľa a Heslo. Prihlasovacie údaje "
      u"pre sťahovanie programov ste obdržali od spoločnosti Kavrel Company na základe Vašej objednávky. Prihlasovacie "
      u"údaje sú zhodné pre všetky programy zakúpené v rámci jednej firmy.";
// "Cannot continue", the title alone: the service's own message is passed beside it as the
// solution, so no bar belongs here.
inline constexpr QStringView kRes64715 = u"Nie je možné pokračovať";
// Reads the same as kRes64715 but belongs to another error, "DownloadUnavailable", so either can
// be reworded without the other.
inline constexpr QStringView kRes64716 = u"Nie je možné pokračovať";
// Not a copy of the words but the same literal: rewording kRes64712 changes this text too.
inline constexpr QStringView kRes64720 = kRes64712;
// %s is the identifier of the service's error.
inline constexpr QStringView kRes64721 = u"Server Brumo vrátil chybu \"%s\" bez ďalšieho popisu.";
// A title, "Communication error"; the texts that follow are single sentences of causes and advice.
inline constexpr QStringView kRes64722 = u"Chyba pri komunikácii";
// Looks for the cause on the user's side, in the internet connection; kRes64732 does so for a
// company network.
inline constexpr QStringView kRes64723 = u"Pravdepodobne je problém vo vašom internetovom pripojení.";
// Looks for the cause on the service's side, so checking the user's own connection would not help.
inline constexpr QStringView kRes64724 = u"Systém Kavrel Company (server Brumo) má pravdepodobne technické problémy.";
// Advice to try again later, without saying when; kRes64734 speaks of a few minutes.
inline constexpr QStringView kRes64725 = u"Skúste sa pripojiť neskôr.";
// Advises a check of the connection with a web browser. kRes64727 begins with the same sentence,
// so a change of wording belongs in both.
inline constexpr QStringView kRes64726
    = u"Vykonajte základnú kontrolu vášho internetového pripojenia pomocou internetového prehliadača.";
// The longer form of kRes64726: when the browser works, it goes on to suspect the antivirus
// program. It contains HTML line breaks.
inline constexpr QStringView kRes64727
    = u"Vykonajte základnú kontrolu vášho internetového pripojenia pomocou internetového prehliadača. Pokiaľ sa "
      u"pripojenie cez prehliadač javí ako funkčné, je ďalšou možnosťou, že antivírusový systém vo vašom počítači "
      u"(napr. Avast alebo ESET) zablokoval tomuto sprievodcovi pripojenie k internetu. Pre overenie tejto možnosti "
      u"dočasne pozastavte antivírus a skúste so sprievodcom znovu pripojiť.<br><br>Ak je pripojenie s pozastaveným "
      u"antivírusom funkčné, je potrebné pridať Zbernik medzi výnimky vo vašom antivírusovom systéme. Pre pomoc s "
      u"nastavením antivírusu kontaktujte svojho správcu počítača alebo dodávateľa antivírusového systému.";
// The hint at the web download; %s is the link, then its visible text.
inline constexpr QStringView kRes64728
    = u"Ak sa vám nedarí pripojenie pomocou tohto sprievodcu, môžete program stiahnuť aj priamo z webových stránok. "
      u"Pre stiahnutie programu priamo z webu kliknite na <a href=\"%s\">%s</a>.";
// The title for a proxy that refused the login; kRes64730 holds the explanation.
inline constexpr QStringView kRes64729 = u"Prihlásenie k proxy serveru zlyhalo";
// Names the Basic method in HTML bold, so it has to be inserted as HTML.
inline constexpr QStringView kRes64730
    = u"Proxy server odmietol prihlasovacie údaje alebo metódu prihlásenia <b>Basic</b> použitú na autorizáciu. Pre "
      u"vyriešenie problému kontaktujte správcu vašej firemnej siete.";
// An error at the HTTP level, after a connection was made.
inline constexpr QStringView kRes64731 = u"Pri komunikácii došlo k chybe na úrovni protokolu HTTP.";
// Sends users in a company network to its administrator, as a firewall there may have blocked the
// connection.
inline constexpr QStringView kRes64732 = u"Ak ste vo firemnej sieti, kontaktujte vášho správcu siete. Pretože táto "
                                         u"chyba môže tiež znamenať, že firewall vo vašej sieti zablokoval pripojenie.";
// The file arrived only in part; kWrongFileSizeText is for a size that differs from the expected
// one.
inline constexpr QStringView kRes64733 = u"Pri sťahovaní súboru došlo k chybe. Nepodarilo sa stiahnuť celý súbor.";
// For a fault that may pass by itself: it advises another try in a few minutes if the browser
// works.
inline constexpr QStringView kRes64734 = u"Ak sa pripojenie cez prehliadač javí ako funkčné, môže ísť o dočasnú chybu "
                                         u"siete. V tom prípade sa skúste znova pripojiť za niekoľko minút.";
// Not a resource: the server's answers told or brought another size than the file's.
inline constexpr QStringView kWrongFileSizeText
    = u"Server Brumo posiela súbor inej veľkosti, než akú má mať. Súbor preto nebolo možné stiahnuť.";
// The limit on the number of redirects was exceeded.
inline constexpr QStringView kRes64735 = u"Pri komunikácii došlo k prekročeniu počtu presmerovaní.";

// Saving the installation files; %s is the highlighted folder name.
inline constexpr QStringView kRes65080
    = u"Priečinok nie je prázdny|Vybraný priečinok %s nie je prázdny Pre uloženie inštalačných súborov je možné "
      u"použiť iba prázdny priečionok, ktorý neobsahuje žiadne súbory ani podpriečinky.";
// Used for whatever fails once the saving has begun, so it suggests both missing rights and a full
// disk; the exact reason is in the technical details.
inline constexpr QStringView kRes65081
    = u"Chyba pri ukladaní inštalačných súborov|Inštalačné súbory nebolo možné uložiť do vybraného priečinka %s. "
      u"Uistite sa, že máte potrebné oprávnenia pre zápis do priečinka (najmä pokiaľ ide o priečinok na inom "
      u"počítači vo firemnej sieti). Skontrolujte, či je na cieľovom disku (alebo flash disku) dostatok voľného "
      u"miesta na uloženie inštalačných súborov.";
// Not a resource: the downloaded files cannot be written into their spool; %s is the highlighted
// folder that holds the spool.
inline constexpr QStringView kSpoolWriteError
    = u"Chyba pri sťahovaní inštalačných súborov|Stiahnuté inštalačné súbory nebolo možné zapísať do dočasného "
      u"priečinka %s. Skontrolujte, či je na disku dostatok voľného miesta a či máte oprávnenie na zápis do tohto "
      u"priečinka.";

// The installation description page; the keys in brackets are filled in.
inline constexpr QStringView kRes1
    = u"<html>\r\n"
      u"<head>\r\n"
      u"    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
      u"    <meta http-equiv=\"Content-Language\" content=\"sk\" />\r\n"
      u"    <style type=\"text/css\">\r\n"
      u"    <!--\r\n"
      u"        BODY {font-family: Segoe UI, Tahoma, Arial, Sans-Serif; line-height: 140%; "
      u"font-size: 75%; margin-top: 25px; margin-left: 30px;}\r\n"
      u"        P {margin-bottom: 10px; margin-top: 5px;}\r\n"
      u"        H4 {font-size: 120%; font-weight: bold; margin-bottom: 10px}\r\n"
      u"        .navigate {font-weight: bold;}\r\n"
      u"    -->\r\n"
      u"    </style>\r\n"
      u"    <title>Popis inštalácie</title>\r\n"
      u"</head>\r\n"
      u"<body>\r\n"
      u"    <h4>[Name]</h4>\r\n"
      u"    <p>\r\n"
      u"        Verzia: <b>[Version]</b>&nbsp;[ReleaseDate]\r\n"
      u"    </p>\r\n"
      u"    <p>\r\n"
      u"        Vlastník licencie: <b>[LicenseOwner]</b><br/>\r\n"
      u"        Licenčné číslo: <b>[LicenseNumber]</b>\r\n"
      u"    </p>\r\n"
      u"    <p>\r\n"
      u"        Inštaláciu spustíte otvorením súboru <b>[InstallStartFileName]</b>\r\n"
      u"    </p>\r\n"
      u"</body>\r\n"
      u"</html>\r\n";

// Not resources: a download's speed and the time it has left, joined by ", ". %s is the speed in
// megabytes a second with one decimal.
inline constexpr QStringView kTransferSpeedText = u"%s MB/s";
// Takes whole seconds, as in "zostáva 45 s". Joined with a speed, the line reads "2.5 MB/s,
// zostáva 45 s".
inline constexpr QStringView kTimeLeftSecondsText = u"zostáva %d s";
// From minutes on the texts say "asi", about, so a rounded number fits them.
inline constexpr QStringView kTimeLeftMinutesText = u"zostáva asi %d min";
// Hours, then minutes.
inline constexpr QStringView kTimeLeftHoursText = u"zostáva asi %d h %d min";
