#pragma once

#include <QStringView>

// The Slovak texts of the download service client, named after their resource identifiers.

// The company's name when the service sends none.
inline constexpr QStringView kRes64710 = u"Firma";
// The release date on the installation description page; %s is the date.
inline constexpr QStringView kRes64711 = u"(zo dňa %s)";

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
