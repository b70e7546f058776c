#pragma once

#include "YVellLog.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// HTTP verbs of a request.
enum TWapiMethod { wmGet, wmPost, wmPut, wmDelete, wmHead, wmOptions, wmPatch, wmTrace };
// "GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS", "PATCH", "TRACE": what goes out on the wire.
QString WapiMethodName(TWapiMethod aMethod);

// Direction of a transfer: the request going out or the response coming in.
enum TWapiDataFlow { dfSending, dfReceiving };

// Progress of a call in one direction: the total expected and the bytes so far. rCancel is false on
// entry; setting it stops the call.
using TWapiCallProgress = std::function<void(TWapiDataFlow aDataFlow, qint64 aTotal, qint64 aDone, bool& rCancel)>;

// How long a call waits: a connection not made within ConnectMs, or fewer than LowSpeedBytes a
// second arriving for LowSpeedSeconds, ends it with a time-out; a server that trickles bytes keeps
// no call alive.
struct TWapiTimeouts {
    int ConnectMs = 30000;
    int LowSpeedBytes = 1024;
    int LowSpeedSeconds = 60;
};

// How a call ended.
enum TWapiOutcomeType {
    otSuccessHttpResponse,
    otCallCanceled,
    otHttpAuthorizationError,
    otProxyAuthorizationError,
    otHttpError,
    otContentLengthMismatch,
    otRedirectLimitExceededError,
    otSslError,
    otSocketError,
    otTimeoutError,
    otLoadLibraryError,
    otGeneralError
};
// The member's name without its prefix ("SuccessHttpResponse", ...); a value outside the
// enumeration fails the assertion.
QString OutcomeTypeName(TWapiOutcomeType aType);

// The media type of a body: Mime in lower case without parameters, and the lower-cased value of its
// "charset" parameter (empty when there is none).
struct TWapiContentType {
    QString Mime;
    QString Charset;
};
// Reads a "Content-Type" header value; ";" and "=" inside double quotes do not separate, and the
// quotes stay. Only a parameter named exactly "charset" counts.
TWapiContentType ParseContentType(const QString& aHeaderValue);

// `Id="..."`, with which the Info texts of requests, calls, responses and outcomes begin; empty for an
// empty id.
QString WapiIdInfo(const QString& anId);

// An HTTP date in any of its three forms, as seconds since 1970 (UTC); -1 when aText is none.
qint64 ReadHttpDate(const QString& aText);

// The module log of the web call layer, module "Wapi".
Ref<YVellLog> WapiLog();
