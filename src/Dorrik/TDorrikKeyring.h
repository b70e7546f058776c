#pragma once

#include <QString>

#include <functional>

// One password in the keyring: what it opens, "Zbernik (Brumo SK)" (the item's attribute "server",
// also its label), and whose it is, the user id or name (the attribute "user").
struct TDorrikKeyringItem {
    QString Service;
    QString User;

    bool operator==(const TDorrikKeyringItem&) const = default;
    // "Zbernik (Brumo SK): demo", for the log.
    QString Text() const { return Service + QStringLiteral(": ") + User; }
};

// The saved passwords in the desktop's keyring (the freedesktop Secret Service), one item per secret.
// Every call returns at once and never waits for the keyring, which may ask the user to unlock it;
// the callback runs on the main thread once the keyring has answered or failed.
class TDorrikKeyring
{
public:
    enum TAnswer { kaDone, kaNoItem, kaFailed };
    // aPassword only with kaDone; anError says why with kaFailed.
    using TRead = std::function<void(TAnswer anAnswer, const QString& aPassword, const QString& anError)>;
    // kaDone or kaFailed (removing an item that is not there is done).
    using TDone = std::function<void(TAnswer anAnswer, const QString& anError)>;

    static void Read(const TDorrikKeyringItem& anItem, const TRead& anOnRead);
    static void Write(const TDorrikKeyringItem& anItem, const QString& aPassword, const TDone& anOnDone);
    static void Remove(const TDorrikKeyringItem& anItem, const TDone& anOnDone);
    // Whether a call has not answered yet.
    static bool Busy();
    // Runs the main loop until no call is left: a program that is about to end lets its saving finish.
    static void WaitUntilIdle();
};
