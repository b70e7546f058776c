/*
 * Runs one HTTP request to its end and turns whatever comes of it, a response or an exception,
 * into one outcome. Execute holds the progress callback for the length of the call and hands over
 * to Exchange, which loads OpenSSL, sets up the transfer and its proxy, and performs the request
 * again for each redirect it accepts. OutcomeOfResponse judges the last response,
 * OutcomeOfException what was thrown on the way. Meanwhile the transfer reports back through the
 * TransferEvents callbacks. Traffic gathers in fLoggedData, which Log flushes before it writes an
 * entry, so the log keeps the order of events.
 */
#include "TWapiWebCall.h"

#include "ExceptionDescription.h"
#include "TOpenSSL.h"
#include "TVellData.h"
#include "TVellStringList.h"
#include "TWapiCurlTransfer.h"
#include "TWapiOutcome.h"
#include "TWapiResponse.h"
#include "VellText.h"
#include "WapiCallExceptions.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <memory>

namespace {

// For the other verbs Exchange passes a null content to the transfer.
bool SendsBody(TWapiMethod aMethod)
{
    return aMethod == wmPost || aMethod == wmPut || aMethod == wmPatch;
}

bool IsRedirect(const TWapiCurlResponse& aResponse)
{
    // 304 means "not modified" and names no new place, so it ends the call as a response, as does
    // a 3xx that brings no target.
    return aResponse.StatusCode / 100 == 3 && aResponse.StatusCode != 304 && !aResponse.RedirectUrl.isEmpty();
}

// Server credentials go only where the request was addressed, not to whatever host a redirect names.
bool SameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(-1) == b.port(-1);
}

QString OneLine(QString aText)
{
    // The pair goes first: replaced singly, "\r\n" would leave two spaces instead of one.
    return aText.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

// Replaces what aPattern's second group matches by asterisks, one for each character.
QString MaskGroup(const QString& aText, const QRegularExpression& aPattern)
{
    // done marks how far aText has been copied. Each match adds the untouched text up to group 2
    // and then the asterisks; the tail follows after the loop. The result is as long as aText, and
    // text without a match comes back unchanged.
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : aPattern.globalMatch(aText)) {
        result += QStringView(aText).mid(done, match.capturedStart(2) - done);
        result += QString(match.capturedLength(2), u'*');
        done = match.capturedEnd(2);
    }
    result += QStringView(aText).mid(done);
    return result;
}

} // namespace

Ref<YWapiCall> TWapiWebCall::Create(const Ref<YWapiRequest>& aRequest)
{
    // Checked before the constructor runs, because its initializer list already calls
    // aRequest->Id().
    VELL_ASSERT(aRequest);
    return Adopt(new TWapiWebCall(aRequest));
}

TWapiWebCall::TWapiWebCall(const Ref<YWapiRequest>& aRequest)
    : fId(aRequest->Id())
    , fRequest(aRequest)
{ }

QString TWapiWebCall::Id() const
{
    return fId;
}

QString TWapiWebCall::InfoDetails() const
{
    const QString id = fId.isEmpty() ? QString() : FormatWithObjects(QStringLiteral("Id=\"%s\""), {fId});
    return AppendFormatted(id, QStringLiteral(", "), QStringLiteral("Request=%o"), {fRequest});
}

Ref<YWapiOutcome> TWapiWebCall::Execute(const TWapiCallProgress& anOnProgress)
{
    Log(llNotice, true, QStringLiteral("Execute Method=%s, Url=%s"),
        {WapiMethodName(fRequest->Method()), fRequest->Url()});
    // Made outside the try block, so that the outcome of a response and that of an exception carry
    // the same list.
    const Ref<YVellStringList> techDetails = TVellStringList::Create();
    Ref<YWapiOutcome> outcome;
    // Report reads the callback from this member, since the transfer's events know only this
    // object.
    fOnProgress = anOnProgress;
    try {
        outcome = Exchange(techDetails);
        Log(llNotice, true, QStringLiteral("Outcome=%o"), {outcome});
    } catch (...) {
        outcome = OutcomeOfException(techDetails);
    }
    // Lets go of whatever the callback captured; the call object may outlive it.
    fOnProgress = nullptr;
    WritePendingBlock();
    return outcome;
}

Ref<YWapiOutcome> TWapiWebCall::Exchange(const Ref<YVellStringList>& aTechDetails)
{
    // The address first asked for stays fixed here while target moves on with the redirects;
    // SameOrigin compares each hop with it.
    const QUrl url(fRequest->Url());
    // Done ahead of the transfer, so that missing libraries end the call as a LoadLibraryError
    // outcome before anything is sent.
    const TOpenSslLibraries libraries = TOpenSSL::LoadOpenSSLLibrary();
    if (!libraries.Loaded)
        throw ELoadOpenSslError(QStringLiteral("Cannot load OpenSSL libraries (%s)"), {libraries.FailedNames});
    Log(llInfo, false, QStringLiteral("OpenSSL loaded (%s from \"%s\")"),
        {libraries.CryptoLibraryName, libraries.CryptoLibraryPath});

    TWapiCurlSettings settings;
    settings.Timeouts = fRequest->Timeouts();
    settings.ExtraCaFile = fRequest->ExtraCaFile();
    settings.Traced = WapiLog()->Level() > llInfo;
    TWapiCurlTransfer transfer(TransferEvents(), settings);
    ChooseProxy(transfer.Handle(), url);
    const Ref<YWapiAuthorization> authorization = fRequest->Authorization();
    if (authorization)
        Log(llInfo, false, QStringLiteral("HTTP: BasicAuthorization: UserName=%s"), {authorization->UserName()});

    // These three describe the next hop and may change with each redirect; the request itself
    // stays as it was.
    TWapiMethod method = fRequest->Method();
    QString target = fRequest->Url();
    bool sendsBody = SendsBody(method);
    // redirect is the number of the redirect that this round's response may ask for. With
    // kRedirectMax = 10 the tenth is still followed and the eleventh raises, so a call performs at
    // most 11 requests.
    for (int redirect = 1;; ++redirect) {
        // The origin is compared anew on each hop: credentials withheld from a foreign host are
        // sent again if a later redirect leads back to the first origin.
        const TWapiCurlResponse response = transfer.Perform(method, target, sendsBody ? fRequest->Content() : nullptr,
            fRequest->Headers(), SameOrigin(QUrl(target), url) ? authorization : nullptr, fRequest->BodyFilePath(),
            fRequest->BodyFileResumable(), fRequest->BodyFileSize());
        if (!IsRedirect(response))
            return OutcomeOfResponse(response, method, transfer, aTechDetails);
        // Only 303 asks for the result to be fetched with a GET. The other redirects repeat the
        // method, and the body if there was one.
        if (response.StatusCode == 303) {
            method = wmGet;
            sendsBody = false;
        }
        // Must be worked out before target is overwritten. It compares neighbouring hops, so http
        // to https to http is refused at the second step, although the call began in clear.
        const bool leavesTls = QUrl(target).scheme() == u"https" && QUrl(response.RedirectUrl).scheme() != u"https";
        target = response.RedirectUrl;
        // Logged ahead of the two checks below, so that the log also shows the target of a
        // redirect that is then refused.
        Log(llInfo, true, QStringLiteral("HTTP: Redirect(%d) %s: %s"), {redirect, WapiMethodName(method), target});
        if (redirect > kRedirectMax)
            throw ERedirectLimitExceeded(QStringLiteral("Max redirect count (%d) exceeded"), {kRedirectMax});
        // The body and the credentials of a request that began encrypted never travel in clear.
        if (leavesTls)
            throw EInsecureRedirect(QStringLiteral("Redirect from https to http refused: %s"), {target});
    }
}

TWapiTransferEvents TWapiWebCall::TransferEvents()
{
    // The callbacks capture this without owning it. That holds because the transfer they are given
    // to is a local of Exchange and ends before Execute returns.
    TWapiTransferEvents events;
    events.OnProgress
        = [this](TWapiDataFlow aDataFlow, qint64 aTotal, qint64 aDone) { Report(aDataFlow, aTotal, aDone); };
    events.OnLog = [this](TVellLogLevel aLevel, const QString& aFormat, YVellLog::Arguments anArguments) {
        Log(aLevel, false, aFormat, anArguments);
    };
    events.OnStatusText = [this](const QString& aText) { LogStatusMessage(aText); };
    events.OnTraffic
        = [this](TWapiDataFlow aDataFlow, const char* aBytes, int aSize) { Record(aDataFlow, aBytes, aSize); };
    return events;
}

// Once per call: redirects keep the proxy of the first request.
void TWapiWebCall::ChooseProxy(TWapiCurlHandle& aHandle, const QUrl& anUrl)
{
    const Ref<YProxyConfig> proxy = fRequest->Proxy();
    const Ref<YProxyServer> server = proxy->Routing()->ServerForConnectTo(anUrl.scheme(), anUrl.host());
    // No server means a direct connection. The handle is told so expressly, because libcurl left
    // to itself looks for a proxy in environment variables such as https_proxy.
    if (!server) {
        Log(llInfo, false, QStringLiteral("PROXY: not used"), {});
        aHandle.UseNoProxy();
        return;
    }
    Log(llInfo, true, QStringLiteral("PROXY: Host=%s, Port=%d"), {server->Host(), server->Port()});
    const Ref<YProxyAuthorization> authorization = proxy->Authorization();
    if (authorization)
        Log(llInfo, false, QStringLiteral("PROXY: BasicAuthorization: UserName=%s"), {authorization->UserName()});
    aHandle.UseProxy(server->Host(), server->Port(), authorization);
}

Ref<YWapiOutcome> TWapiWebCall::OutcomeOfResponse(const TWapiCurlResponse& aResponse, TWapiMethod aMethod,
    TWapiCurlTransfer& aTransfer, const Ref<YVellStringList>& aTechDetails) const
{
    // The order of the checks matters: a refused splice or an oversized body can come with a
    // successful status, so both are ruled out before the status is looked at.
    const int code = aResponse.StatusCode;
    const Ref<YWapiResponse> response = aResponse.BodyFile
        ? TWapiResponse::CreateWithBodyFile(code, aResponse.StatusText, aResponse.Headers, aResponse.BodyFile, fId)
        : TWapiResponse::Create(code, aResponse.StatusText, aResponse.Headers, aResponse.Content, fId);
    // The caller begins the file again.
    if (aResponse.SpliceRefused)
        return TWapiOutcome::CreateHttpError(response, fRequest, aTechDetails);
    // Not the body of the size asked for.
    if (aResponse.Oversized)
        return TWapiOutcome::CreateContentLengthMismatch(response, fRequest, aTechDetails);
    if (code >= 200 && code <= 299) {
        // The part that continues a resumable file is judged as a whole body is: a part cut short
        // must not complete the file.
        const bool continued = fRequest->BodyFileResumable() && aResponse.BodyFile && code == 206;
        // HasContentLengthMismatch judges only 200 to 203, so a continuing 206 is passed as 200.
        // With Content-Length 500 and 300 bytes received it then reports a mismatch; passed as 206
        // it would let the short part through.
        if (aResponse.Cut
            || HasContentLengthMismatch(aMethod, continued ? 200 : code, aResponse.Headers, aResponse.ReceivedSize))
            return TWapiOutcome::CreateContentLengthMismatch(response, fRequest, aTechDetails);
        // Reached only once the length checks have passed; the other returns leave the body file
        // unclaimed.
        aTransfer.KeepBodyFile();
        return TWapiOutcome::CreateSuccessfulResponse(response, fRequest, aTechDetails);
    }
    // Only the proxy answers CONNECT, so a 401 there (some proxies send it for wrong credentials) is
    // the proxy's refusal too.
    if (code == 407 || (code == 401 && aResponse.TunnelRefused))
        return TWapiOutcome::CreateProxyAuthorizationError(response, fRequest, aTechDetails);
    // A 401 from the proxy has been dealt with above, so this one comes from the server.
    if (code == 401)
        return TWapiOutcome::CreateHttpAuthorizationError(response, fRequest, aTechDetails);
    return TWapiOutcome::CreateHttpError(response, fRequest, aTechDetails);
}

// Called inside a catch block: classifies what is being thrown.
Ref<YWapiOutcome> TWapiWebCall::OutcomeOfException(const Ref<YVellStringList>& aTechDetails)
{
    // Throwing again recovers the type that catch (...) hides. Outside a catch block a bare throw
    // would terminate the program.
    try {
        throw;
    } catch (const std::exception& e) {
        // The cast gives null for a standard exception that is no EException; such a one ends as a
        // GeneralError under its own class name.
        return OutcomeOfException(
            dynamic_cast<const EException*>(&e), ExceptionClassName(e), ExceptionMessage(e), aTechDetails);
    } catch (...) {
        return OutcomeOfException(nullptr, QStringLiteral("unknown exception"), QString(), aTechDetails);
    }
}

Ref<YWapiOutcome> TWapiWebCall::OutcomeOfException(const EException* anException, const QString& aClassName,
    const QString& aMessage, const Ref<YVellStringList>& aTechDetails)
{
    // Both the log entry and the outcome get the message as a single line.
    const QString message = OneLine(aMessage);
    Log(llWarning, true, QStringLiteral("ERROR: %s: %s"), {aClassName, message});
    Ref<YWapiOutcome> outcome;
    // The kinds tested here don't derive from one another, so their order is free. A null pointer
    // fails every cast, and a plain ECurlError or an EBodyFileError matches none; these end as
    // GeneralError. A refused redirect to http counts as an SSL error.
    if (dynamic_cast<const ECallCanceled*>(anException))
        outcome = TWapiOutcome::CreateCallCanceled(fRequest, aTechDetails);
    else if (dynamic_cast<const ERedirectLimitExceeded*>(anException))
        outcome = TWapiOutcome::CreateRedirectLimitExceededError(fRequest, aTechDetails);
    else if (dynamic_cast<const ECurlSslError*>(anException) || dynamic_cast<const EInsecureRedirect*>(anException))
        outcome = TWapiOutcome::CreateSslError(aClassName, message, fRequest, aTechDetails);
    else if (dynamic_cast<const ECurlTimeout*>(anException))
        outcome = TWapiOutcome::CreateTimeoutError(fRequest, aTechDetails);
    else if (const auto* socketError = dynamic_cast<const ECurlSocketError*>(anException))
        outcome = TWapiOutcome::CreateSocketError(socketError->ErrorNumber(), message, fRequest, aTechDetails);
    else if (dynamic_cast<const ELoadOpenSslError*>(anException))
        outcome = TWapiOutcome::CreateLoadLibraryError(fRequest, aTechDetails);
    else
        outcome = TWapiOutcome::CreateGeneralError(aClassName, message, fRequest, aTechDetails);
    Log(llWarning, false, QStringLiteral("Outcome=%o"), {outcome});
    return outcome;
}

void TWapiWebCall::Report(TWapiDataFlow aDataFlow, qint64 aTotal, qint64 aDone)
{
    // A call may be made without a progress callback; it then cannot be canceled from here.
    if (!fOnProgress)
        return;
    // Reset for each report, so the callback finds false on entry. The exception raised below
    // becomes the CallCanceled outcome in Execute.
    bool cancel = false;
    fOnProgress(aDataFlow, aTotal, aDone, cancel);
    if (cancel)
        throw ECallCanceled(QStringLiteral("WapiWebCall canceled"));
}

bool TWapiWebCall::HasContentLengthMismatch(
    TWapiMethod aMethod, int aStatusCode, const Ref<YWapiHeaders>& aHeaders, qint64 aReceivedSize)
{
    // A negative length means there is nothing to compare. A HEAD response may announce a length
    // without sending a body, hence its exception. Announced 10 and received 7 with status 200 is
    // a mismatch.
    const qint64 length = TWapiResponseHead::BodyLength(aHeaders);
    return length >= 0 && length != aReceivedSize && aMethod != wmHead && aStatusCode >= 200 && aStatusCode <= 203;
}

QString TWapiWebCall::MaskCredentials(const QString& aTraffic)
{
    // Masks the whole value up to the line end, scheme included: "Authorization: Basic YQ=="
    // becomes the name followed by ten asterisks.
    static const QRegularExpression header(QStringLiteral("^((?:proxy-)?authorization[ \\t]*:[ \\t]*)([^\\r\\n]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    // A backslash takes the next character with it, so an escaped quote inside the password does
    // not end the match early.
    static const QRegularExpression jsonText(QStringLiteral("(\"Password\"\\s*:\\s*\")((?:[^\"\\\\]|\\\\.)*)\""));
    // Values without quotes, such as numbers: "Password": 1234} keeps its brace and gets four
    // asterisks. The first character may not be a quote, so strings already masked by jsonText are
    // left alone.
    static const QRegularExpression jsonOther(QStringLiteral("(\"Password\"\\s*:\\s*)([^\\s\",}\\]][^\\s,}\\]]*)"));
    return MaskGroup(MaskGroup(MaskGroup(aTraffic, header), jsonText), jsonOther);
}

QString TWapiWebCall::Sender() const
{
    // The id in parentheses tells apart the log entries of calls that run side by side.
    return fId.isEmpty() ? ClassName() : ClassName() + u'(' + fId + u')';
}

void TWapiWebCall::Log(TVellLogLevel aLevel, bool aSeparated, const QString& aFormat, YVellLog::Arguments anArguments)
{
    // Traffic recorded so far happened before this entry and has to stand before it in the log.
    WritePendingBlock();
    const Ref<YVellLog> log = WapiLog();
    if (aSeparated)
        log->Separate(aLevel);
    log->Write(aLevel, Sender(), aFormat, anArguments);
}

void TWapiWebCall::LogStatusMessage(const QString& aText)
{
    // Line breaks inside become spaces and those at the ends go, so a status text takes one log
    // line.
    const QString text = OneLine(aText).trimmed();
    const bool tls = text.startsWith(QStringLiteral("SSL")) || text.startsWith(QStringLiteral("TLS"));
    Log(llProgress, false, tls ? QStringLiteral("SSL: %s") : QStringLiteral("HTTP: %s"), {text});
}

void TWapiWebCall::Record(TWapiDataFlow aDataFlow, const char* aBytes, int aSize)
{
    // A change of direction closes the block. Sending 100 and then 50 bytes and receiving after
    // that logs one sent block with Size=150.
    if (fLoggedData && fLoggedDataFlow != aDataFlow)
        WritePendingBlock();
    // The first piece of a block logs the direction at once; the bytes follow when the block is
    // closed.
    if (!fLoggedData) {
        const Ref<YVellLog> log = WapiLog();
        log->Separate(llInfo);
        log->Write(llProgress, Sender(), QStringLiteral("HTTP: %s"),
            {aDataFlow == dfSending ? QStringLiteral("Sending") : QStringLiteral("Receiving")});
        fLoggedData = TVellData::Create();
        fLoggedDataFlow = aDataFlow;
    }
    fLoggedData->Append(aBytes, aSize);
}

void TWapiWebCall::WritePendingBlock()
{
    if (!fLoggedData)
        return;
    // Taken out of the member first, so a block is written once and the next Record starts a new
    // one.
    const Ref<YVellData> data = std::exchange(fLoggedData, nullptr);
    // Decoding waits for the whole block, because a UTF-8 character may be split between two
    // Record calls. Bytes that are not UTF-8 are logged as a preview instead.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(QByteArrayView(data->Buffer(), data->Size()));
    if (decoder.hasError())
        text = data->Preview(160, QStringLiteral("\r\n"), NullInteger);
    WapiLog()->Write(llProgress, Sender(), QStringLiteral("HTTP: %s Size=%d\r\n%s"),
        {fLoggedDataFlow == dfSending ? QStringLiteral("Sended") : QStringLiteral("Received"), data->Size(),
            MaskCredentials(text)});
}
