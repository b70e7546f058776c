/*
 * Keeps passwords as generic credentials of the Windows credential store. Read, Write and Remove
 * call the store at once, on the caller's thread, and copy the result into a closure that Answer
 * queues for the main thread. The count of queued answers is what Busy reports and WaitForChanges
 * waits on, so nothing is delivered unless the event loop runs.
 */
#include "TDorrikKeyring.h"

#include "TVellLog.h"
#include "Vell.h"
#include "VellLoop.h"

#include <QCoreApplication>
#include <QTimer>

#include <windows.h>
#include <wincred.h>

// The credential store answers at once; the answers still come after the call, as a keyring's do.

namespace {

// Answers queued whose timer has not fired yet.
int gRunningJobs = 0;

// A generic credential named "Zbernik (Brumo SK): demo".
std::wstring TargetOf(const TDorrikKeyringItem& anItem)
{
    return anItem.Text().toStdWString();
}

QString LastErrorText()
{
    return qt_error_string(int(GetLastError()));
}

// anAnswer on the main thread once the loop runs.
void Answer(const std::function<void()>& anAnswer)
{
    ++gRunningJobs;
    QTimer::singleShot(0, QCoreApplication::instance(), [anAnswer] {
        // Lowered before the callback, so that a callback asking Busy does not count itself and
        // one that throws cannot leave the count raised.
        --gRunningJobs;
        try {
            anAnswer();
        } catch (...) {
            // Exceptions must not pass through Qt's event loop.
            HandleCurrentException();
        }
    });
}

} // namespace

void TDorrikKeyring::Read(const TDorrikKeyringItem& anItem, const TRead& anOnRead)
{
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(TargetOf(anItem).c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
        const bool missing = GetLastError() == ERROR_NOT_FOUND;
        const QString error = LastErrorText();
        Answer([anOnRead, missing, error] { anOnRead(missing ? kaNoItem : kaFailed, {}, error); });
        return;
    }
    // The blob's size is in bytes and no terminating null is relied on: 12 bytes give 6
    // characters. The text must be copied before CredFree releases the blob.
    const QString password = QString::fromWCharArray(
        reinterpret_cast<const wchar_t*>(credential->CredentialBlob), int(credential->CredentialBlobSize / sizeof(wchar_t)));
    CredFree(credential);
    Answer([anOnRead, password] { anOnRead(kaDone, password, {}); });
}

void TDorrikKeyring::Write(const TDorrikKeyringItem& anItem, const QString& aPassword, const TDone& anOnDone)
{
    // CREDENTIALW takes pointers to writable text, so these copies must live until CredWriteW
    // returns.
    std::wstring target = TargetOf(anItem);
    std::wstring user = anItem.User.toStdWString();
    std::wstring password = aPassword.toStdWString();
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.UserName = user.data();
    credential.CredentialBlobSize = DWORD(password.size() * sizeof(wchar_t));
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(password.data());
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    const bool written = CredWriteW(&credential, 0);
    const QString error = written ? QString() : LastErrorText();
    // SecureZeroMemory, because a compiler may drop a plain memset of memory that is not read
    // again.
    SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    Answer([anOnDone, written, error] { anOnDone(written ? kaDone : kaFailed, error); });
}

void TDorrikKeyring::Remove(const TDorrikKeyringItem& anItem, const TDone& anOnDone)
{
    // An item that was not there counts as removed, so removing it twice answers kaDone both
    // times.
    const bool removed = CredDeleteW(TargetOf(anItem).c_str(), CRED_TYPE_GENERIC, 0) || GetLastError() == ERROR_NOT_FOUND;
    const QString error = removed ? QString() : LastErrorText();
    Answer([anOnDone, removed, error] { anOnDone(removed ? kaDone : kaFailed, error); });
}

bool TDorrikKeyring::SameItem(const TDorrikKeyringItem& a, const TDorrikKeyringItem& b)
{
    // TRUE ignores case, as the store does with target names: two items whose texts differ only in
    // case share one credential.
    return CompareStringOrdinal(TargetOf(a).c_str(), -1, TargetOf(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool TDorrikKeyring::Busy()
{
    return gRunningJobs > 0;
}

bool TDorrikKeyring::WaitForChanges(std::chrono::milliseconds aLimit)
{
    // Every answer is already there: one turn of the loop hands them on.
    return RunLoopUntil([] { return !Busy(); }, aLimit);
}
