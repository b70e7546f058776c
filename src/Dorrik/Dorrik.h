#pragma once

#include "Environment.h"
#include "TDorrikKeyring.h"
#include "YDorrikConfig.h"
#include "YProxyConfig.h"
#include "YQuonAuthorization.h"
#include "YQuonProduct.h"
#include "YQuonProductList.h"
#include "YQuonSession.h"

#include <QFont>
#include <QString>

#include <functional>

enum TTaskbarProgressState { psHidden, psIndeterminate, psDeterminate };
// psIndeterminate or psDeterminate.
using TTaskbarProgressStyle = TTaskbarProgressState;

// The key of the configuration file's password cipher: the build setting ZBERNIK_CONFIG_PASSWORD_KEY.
QString ConfigPasswordKey();

// A password as the configuration file holds it: the empty text for an empty password, otherwise
// its UTF-8 bytes enciphered with the library's cipher under ConfigPasswordKey, as Base64 on one
// line. Not a protection against anyone who has the program: the key is part of it.
QString EncryptPassword(const QString& aPassword);
// The reverse of EncryptPassword. Raises EVellConversionError when the text is not Base64 of UTF-8
// and EVellEncryptionError when it was enciphered under another key (detected 255 times in 256).
QString DecryptPassword(const QString& aText);

// Debug mode: the log file in the data folder (emptied first) becomes the writer of the module logs
// "App", "Vell", "Coop", "Quon", "Wapi" and "Proxy", all of them but "App" at level llDebug, and the
// first lines say which program is running. Once per run: a second call starts the file anew.
void StartDebugLog();

// The CA file that the service's calls trust besides the system's store in this run: the variable
// ZBERNIK_EXTRA_CA_FILE when set, else the build setting of the same name. The variable is how a
// client trusts a local download service whose CA was made after the build.
QString ExtraCaFileOfThisRun();

// The URL that opens a session at the instance, with the host (and port) of the build replaced by
// aHost: a host name or a bracketed IPv6 address, optionally with ":port". Empty when aHost is not such.
QString StartSessionUrlAt(TQuonBrumo aBrumo, const QString& aHost);
// The variable that replaces the build's host of the instance for one run: "ZBERNIK_BRUMO_CZ_HOST" or
// "ZBERNIK_BRUMO_SK_HOST".
const char* BrumoHostVariableName(TQuonBrumo aBrumo);
// Where a session with the instance is opened in this run: StartSessionUrl, or at the host of
// BrumoHostVariableName when that is set. Empty when the variable holds no host.
QString StartSessionUrlOfThisRun(TQuonBrumo aBrumo);

// The keyring item of the service's password of aUserId: "Zbernik (Brumo SK)" with the program's
// instance.
TDorrikKeyringItem QuonKeyringItem(const QString& aUserId);
// The keyring item of the proxy's password of aUserName: "Zbernik (proxy proxy.example.sk:3128)" with
// a proxy entered by hand, else "Zbernik (system proxy)".
TDorrikKeyringItem ProxyKeyringItem(const Ref<YProxyRouting>& aRouting, const QString& aUserName);

// The passwords that aConfig leaves to the keyring, fetched from it into aConfig's credentials; then
// anOnDone on the main thread (also when nothing was left to the keyring). A password that the
// keyring does not give stays empty, and the App log says why.
void ReadPasswordsFromKeyring(const Ref<YDorrikConfig>& aConfig, const std::function<void()>& anOnDone);

// The configuration file that could not be written, and the reason the system gave.
using TConfigNotSaved = std::function<void(const QString& aFilePath, const QString& aReason)>;

// The configuration file as a successful login leaves it: the routing always, each pair of credentials
// only when the user asked to keep it, so that credentials not asked for are dropped from the file.
// The passwords kept go to the keyring and the file keeps only the names; where the keyring does not
// take a password, the file gets it obscured once the keyring has answered (the App log says so), unless
// a later call has saved the configuration meanwhile: what the user wants then is that call's.
// The keyring's items of credentials no longer kept are removed. A file error of any of these writes
// goes to anOnNotSaved, once: during the call for the first writing, which then leaves the keyring as
// it was, or later on the main thread for a writing after the keyring's answer.
void SaveConfigAfterLogin(const Ref<YQuonAuthorization>& aQuonAuthorization, bool aSaveQuonAuthorization,
    const Ref<YProxyConfig>& aProxyConfig, bool aSaveProxyAuthorization, const TConfigNotSaved& anOnNotSaved);

// The order of the product page: valid subscriptions first, then the names in natural order ignoring
// letter case, then the licence numbers, shorter first and equal lengths ignoring the case of A to Z.
int CompareProductsForSelection(const YQuonProduct* a, const YQuonProduct* b);
// Puts aProducts in that order.
void SortProductsForSelection(const Ref<YQuonProductList>& aProducts);
// The end of the product's subscription with its licence number: "predplatné do 31.12.2030 licencie
// DEMO-1010", or "predplatné skončilo ..." once it has ended.
QString SubscriptionText(const Ref<YQuonProduct>& aProduct);
// Runs of digits compare by their value ("Alpha 9" before "Alpha 10"), the rest by the locale
// ignoring letter case; only the sign of the result counts.
int CompareTextsNaturally(const QString& a, const QString& b);

// Bytes as megabytes (1,000,000 bytes) with one decimal, rounded half away from zero, grouped and
// separated as the user's locale does it: "1,234.6" in English.
QString MegabytesText(qint64 aBytes);
// The amount of a download as its progress shows it: "0.5 MB" when aSize is 0 (the total is not
// known), else "1,234.6 / 2,000.0 MB".
QString DownloadAmountsText(qint64 aSize, qint64 aPosition);

// What a download shows while it waits to try again.
QString DownloadRetryingText(int aTry, TQuonRetryReason aReason);

// The family of the program's font: "Segoe UI" when installed, else "Liberation Sans", whose
// widths are close to it.
QString UiFontFamily();
// The program's font: UiFontFamily, 12 pixels high.
QFont UiFont();
