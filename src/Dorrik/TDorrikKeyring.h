#pragma once

#include <QString>

#include <chrono>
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

// The saved passwords in the system's keyring, one item per secret: the desktop's (the freedesktop
// Secret Service) on Linux, the Windows credential store on Windows. Every call returns at once and
// never waits for the keyring, which may ask the user to unlock it; the callback runs on the main
// thread once the keyring has answered or failed.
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
    // Whether the two are one item of the keyring: the Secret Service matches its attributes as they
    // are, the credential store its names without regard to case.
    static bool SameItem(const TDorrikKeyringItem& a, const TDorrikKeyringItem& b);
    // Whether a call has not answered yet.
    static bool Busy();
    // Runs the main loop until no write or removal is left, at most aLimit: a program that is about to
    // end lets its saving finish, but neither waits for a read nor for a keyring that waits for the
    // user. Whether every change has answered.
    static bool WaitForChanges(std::chrono::milliseconds aLimit);
    // How long an ending program waits for its changes.
    static constexpr std::chrono::seconds kExitWaitLimit{10};
};
