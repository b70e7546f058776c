/*
 * Builds and holds the description of one web call: method, URL, headers, body and the settings
 * taken from a configuration. The shorter Create overloads fill in empty headers or an empty body
 * and end in the one that takes both, where arguments are checked, headers merged and parts
 * copied. After that, setters replace the method, URL, authorization and body file values, while
 * headers and content are changed through the objects their getters hand out. NewCall passes this
 * very object, not a copy, to the call it creates; use Copy first when a call must not see later
 * changes.
 */
#include "TWapiRequest.h"

#include "TVellData.h"
#include "TWapiHeaders.h"
#include "TWapiWebCall.h"
#include "YWapiCall.h"

Ref<YWapiRequest> TWapiRequest::Create(
    TWapiMethod aMethod, const QString& anUrl, const Ref<YWapiConfig>& aConfig, const QString& anId)
{
    return Create(aMethod, anUrl, TWapiHeaders::Create(), TVellData::Create(), aConfig, anId);
}

Ref<YWapiRequest> TWapiRequest::Create(TWapiMethod aMethod, const QString& anUrl,
    const Ref<YVellImmutableData>& aContent, const Ref<YWapiConfig>& aConfig, const QString& anId)
{
    return Create(aMethod, anUrl, TWapiHeaders::Create(), aContent, aConfig, anId);
}

Ref<YWapiRequest> TWapiRequest::Create(TWapiMethod aMethod, const QString& anUrl, const QString& aContentType,
    const Ref<YVellImmutableData>& aContent, const Ref<YWapiConfig>& aConfig, const QString& anId)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    // Counts as one of the request's own headers, so it replaces a Content-Type of the
    // configuration in the merge done by the last overload.
    headers->SetItems(QStringLiteral("Content-Type"), aContentType);
    return Create(aMethod, anUrl, headers, aContent, aConfig, anId);
}

Ref<YWapiRequest> TWapiRequest::Create(TWapiMethod aMethod, const QString& anUrl, const Ref<YWapiHeaders>& aHeaders,
    const Ref<YWapiConfig>& aConfig, const QString& anId)
{
    return Create(aMethod, anUrl, aHeaders, TVellData::Create(), aConfig, anId);
}

Ref<YWapiRequest> TWapiRequest::Create(TWapiMethod aMethod, const QString& anUrl, const Ref<YWapiHeaders>& aHeaders,
    const Ref<YVellImmutableData>& aContent, const Ref<YWapiConfig>& aConfig, const QString& anId)
{
    // These checks come first because the lines below dereference the configuration and the
    // content.
    VELL_ASSERT(!anUrl.isEmpty());
    VELL_ASSERT(aConfig);
    VELL_ASSERT(aHeaders);
    VELL_ASSERT(aContent);
    // The configuration's headers are the base and the request's own are laid over them; the other
    // order would let the configuration win. With "Accept: text/html" in the configuration and
    // "Accept: text/plain" in aHeaders, the request gets text/plain. Updating a copy leaves the
    // configuration as it was for the next request.
    const Ref<YWapiHeaders> headers = CopyOf<YWapiHeaders>(aConfig->Headers());
    headers->UpdateFrom(aHeaders);
    // The body file values are no constructor arguments: a new request starts with an empty path,
    // not resumable and size -1, until the setters are called.
    return Adopt(new TWapiRequest(aMethod, anUrl, headers, aContent->MutableCopy(),
        CopyOf<YProxyConfig>(aConfig->Proxy()), CopyOf<YWapiAuthorization>(aConfig->Authorization()),
        CopyOf<YWapiLogLevels>(aConfig->LogLevels()), aConfig->ExtraCaFile(), aConfig->Timeouts(), anId));
}

TWapiRequest::TWapiRequest(TWapiMethod aMethod, const QString& anUrl, const Ref<YWapiHeaders>& aHeaders,
    const Ref<YVellData>& aContent, const Ref<YProxyConfig>& aProxy, const Ref<YWapiAuthorization>& anAuthorization,
    const Ref<YWapiLogLevels>& aLogLevels, const QString& anExtraCaFile, const TWapiTimeouts& aTimeouts,
    const QString& anId)
    : fMethod(aMethod)
    , fUrl(anUrl)
    , fHeaders(aHeaders)
    , fContent(aContent)
    , fProxy(aProxy)
    , fAuthorization(anAuthorization)
    , fLogLevels(aLogLevels)
    , fExtraCaFile(anExtraCaFile)
    , fTimeouts(aTimeouts)
    , fId(anId)
{ }

TWapiMethod TWapiRequest::Method() const
{
    return fMethod;
}

void TWapiRequest::SetMethod(TWapiMethod aMethod)
{
    fMethod = aMethod;
}

QString TWapiRequest::Url() const
{
    return fUrl;
}

void TWapiRequest::SetUrl(const QString& anUrl)
{
    fUrl = anUrl;
}

Ref<YWapiAuthorization> TWapiRequest::Authorization() const
{
    return fAuthorization;
}

// Keeps the object it is given, whereas the factory copies the configuration's, so the caller goes
// on sharing it with the request.
void TWapiRequest::SetAuthorization(const Ref<YWapiAuthorization>& anAuthorization)
{
    fAuthorization = anAuthorization;
}

Ref<YWapiHeaders> TWapiRequest::Headers() const
{
    return fHeaders;
}

Ref<YVellData> TWapiRequest::Content() const
{
    return fContent;
}

QString TWapiRequest::BodyFilePath() const
{
    return fBodyFilePath;
}

void TWapiRequest::SetBodyFilePath(const QString& aPath)
{
    fBodyFilePath = aPath;
}

bool TWapiRequest::BodyFileResumable() const
{
    return fBodyFileResumable;
}

void TWapiRequest::SetBodyFileResumable(bool aResumable)
{
    fBodyFileResumable = aResumable;
}

qint64 TWapiRequest::BodyFileSize() const
{
    return fBodyFileSize;
}

void TWapiRequest::SetBodyFileSize(qint64 aSize)
{
    // -1, the value a new request starts with, is the lowest accepted; 0 passes and -2 fails.
    VELL_ASSERT(aSize >= -1);
    fBodyFileSize = aSize;
}

Ref<YProxyConfig> TWapiRequest::Proxy() const
{
    return fProxy;
}

Ref<YWapiLogLevels> TWapiRequest::LogLevels() const
{
    return fLogLevels;
}

QString TWapiRequest::ExtraCaFile() const
{
    return fExtraCaFile;
}

TWapiTimeouts TWapiRequest::Timeouts() const
{
    return fTimeouts;
}

QString TWapiRequest::Id() const
{
    return fId;
}

Ref<YWapiCall> TWapiRequest::NewCall(const Ref<YWapiCallFactory>& aFactory) const
{
    // The cast is needed because this method is const while a call takes a reference to a
    // modifiable request.
    const Ref<YWapiRequest> self(const_cast<TWapiRequest*>(this));
    const Ref<YWapiCall> call = aFactory ? aFactory->CreateCall(self) : TWapiWebCall::Create(self);
    // A factory must deliver a call; a null result is caught here instead of reaching the caller.
    VELL_ASSERT(call);
    return call;
}

// The constructor takes its parts as they are, so they are copied here first. The body file values
// are set afterwards, through a reference to the class itself because they are private. A new
// field that is no constructor argument must be added here too, or copies will silently hold its
// default.
Ref<YVellCopyable> TWapiRequest::Copy() const
{
    const Ref<TWapiRequest> copy(Adopt(new TWapiRequest(fMethod, fUrl, CopyOf<YWapiHeaders>(fHeaders),
        fContent->MutableCopy(), CopyOf<YProxyConfig>(fProxy), CopyOf<YWapiAuthorization>(fAuthorization),
        CopyOf<YWapiLogLevels>(fLogLevels), fExtraCaFile, fTimeouts, fId)));
    copy->fBodyFilePath = fBodyFilePath;
    copy->fBodyFileResumable = fBodyFileResumable;
    copy->fBodyFileSize = fBodyFileSize;
    return copy;
}

QString TWapiRequest::Info() const
{
    // The body file's path and size do not appear in the text, and its resumability only when it
    // is set.
    const QString info = AppendFormatted(WapiIdInfo(fId), QStringLiteral(", "),
        QStringLiteral("Method=%s, Url=%s, Headers=%o, Content=%o, Proxy=%o, Authorization=%o"),
        {WapiMethodName(fMethod), fUrl, fHeaders, fContent, fProxy, fAuthorization});
    return fBodyFileResumable ? info + QStringLiteral(", BodyFileResumable=true") : info;
}
