#pragma once

#include "Coop.h"
#include "DbxJsonHelpers.h"
#include "Environment.h"
#include "YQuonTask.h"
#include "YVellLog.h"
#include "YVellStringList.h"
#include "YVellVersion.h"

#include <QChar>
#include <QString>
#include <functional>
#include <initializer_list>

// The settings of each instance of the download service (TQuonBrumo and BrumoName are in Environment.h).

// The URL that opens a session at the instance.
QString StartSessionUrl(TQuonBrumo aBrumo);
// The instance's page from which the program can be downloaded.
QString WebDownloadUrl(TQuonBrumo aBrumo);
// The host name of the maker's web site for the instance's country.
QString WebSiteHost(TQuonBrumo aBrumo);

// Whether the character may not stand in a file or folder name: codes 0 to 31, " * / : < > ? \ |.
bool IsForbiddenFileNameChar(QChar aChar);
// Whether Windows would not create a file of that name as it stands: a device's name (CON, PRN, AUX,
// NUL, COM0 to COM9, LPT0 to LPT9, also with an extension, "aux.txt"), or a name that ends in a dot or
// a space, which Windows drops.
bool IsReservedFileName(const QString& aName);

// The value of the pair with that name in anObject, or nullptr when the pair is absent or null: how
// optional pairs of the service's replies are read.
const TJsonValue* JsonFindOptionalValue(const TJsonValue& anObject, const QString& aName);

// The module log of the download service client, module "Quon".
Ref<YVellLog> QuonLog();

// What went wrong, as far as the wizard tells the cases apart.
enum TQuonErrorId {
    eiCommunicationError,
    eiProxyAuthorizationError,
    eiServiceUnavailable,
    eiAccessDenied,
    eiDownloadUnavailable,
    eiSaveFilesError
};
// The name in Info texts: "CommunicationError", "ProxyServerAuthorizationError", "ServiceUnavailable",
// "AccessDenied", "DownloadUnavailable", "SaveFilesError".
QString ErrorIdName(TQuonErrorId anId);

// What a successful response of a call carries: a JSON reply of the service, or the bytes of a file.
enum TQuonResponseKind { rkJsonReply, rkBinaryData };

// A titled text: a title, a "|" and a text, as the texts of friendly errors and messages are made.
struct TQuonTitledText {
    QString Title;
    QString Text;
};
// Splits aTitledText at its one "|" (assertion) into the trimmed title and text, then puts
// anArguments into the text. Outside values go in only after the split, so a "|" in them stays
// where it was put.
TQuonTitledText SplitTitledText(
    const QString& aTitledText, std::initializer_list<TVellFormatArgument> anArguments = {});

// "5.01.003": major, minor with two digits, release with three, as a product's version is shown.
QString ProductVersionText(const Ref<YVellVersion>& aVersion);

// The closing sentence of most solutions: the link to the instance's download page, shown as the
// host of the web site.
QString WebDownloadHint(TQuonBrumo aBrumo);
// A folder name or path inside a solution: HTML-escaped and coloured.
QString HighlightHtml(const QString& aText);
// The technical details of an error whose cause the call's details do not show: a new list with
// aCause first, then the lines of aTechDetails.
Ref<YVellStringList> TechDetailsWithCause(const QString& aCause, const Ref<YVellImmutableStringList>& aTechDetails);

class YQuonFriendlyError;

// Called on the main thread when an operation failed.
using TQuonFailed = std::function<void(const Ref<YQuonFriendlyError>& anError)>;

// The failure hand-off of an operation: logs the error, then calls anOnFailed with it on the main
// thread, unless aTask was canceled by then. anError and aTask must not be nil (assertions).
void ScheduleForeground(
    const TQuonFailed& anOnFailed, const Ref<YQuonFriendlyError>& anError, const Ref<YQuonInternalTask>& aTask);

// The done hand-off of an operation: calls anOnDone with aValues on the main thread, unless aTask was
// canceled by then. aContext (may be nil) stays alive until then.
template <class TDone, class... TValues>
void ScheduleDone(const Ref<YVellObject>& aContext, const Ref<YQuonInternalTask>& aTask, const TDone& anOnDone,
    const TValues&... aValues)
{
    ScheduleForeground(aContext, [aTask, anOnDone, aValues...] {
        if (aTask->CallbackEnabled(anOnDone))
            anOnDone(aValues...);
    });
}
