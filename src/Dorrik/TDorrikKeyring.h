#pragma once

#include <QString>

#include <functional>

// The saved passwords in the desktop's keyring (the freedesktop Secret Service), one item per secret
// under the service "Zbernik", the key naming what the secret opens. Every call returns at once and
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

    static void Read(const QString& aKey, const TRead& anOnRead);
    static void Write(const QString& aKey, const QString& aPassword, const TDone& anOnDone);
    static void Remove(const QString& aKey, const TDone& anOnDone);
    // Whether a call has not answered yet.
    static bool Busy();
    // Runs the main loop until no call is left: a program that is about to end lets its saving finish.
    static void WaitUntilIdle();
};
