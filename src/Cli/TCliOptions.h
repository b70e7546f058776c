#pragma once

#include "Environment.h"
#include "YProxyRouting.h"

#include <QString>
#include <QStringList>
#include <optional>

enum TCliCommand { ccList, ccDownload };

// The command line of one run. Passwords never come from it: the two ...FromStdin flags say which
// lines of standard input hold them.
struct TCliOptions {
    // Shows the usage and does nothing else; the other members are then not set.
    bool Help = false;

    TCliCommand Command = ccList;
    // list: print JSON.
    bool Json = false;
    // download: the product and the new or empty folder for its files.
    QString LicenseNumber;
    QString TargetFolder;

    // Nothing: the instance of the program's language.
    std::optional<TQuonBrumo> Brumo;
    // Nothing: the saved user id.
    std::optional<QString> UserId;
    bool PasswordFromStdin = false;
    // Nil: the saved routing.
    Ref<YProxyRouting> ProxyRouting;
    std::optional<QString> ProxyUserName;
    bool ProxyPasswordFromStdin = false;
    bool SaveCredentials = false;
    bool ForgetCredentials = false;
    bool Debug = false;

    // The options of anArguments (without the program's name); nothing, with the reason in rError,
    // when they are not a valid command line.
    static std::optional<TCliOptions> Parse(const QStringList& anArguments, QString& rError);
};
