/*
 * Holds the settings for web calls, with defaults put together by Create. The getters for the
 * object parts return the stored references, so a change made through Headers(), for example,
 * shows in this configuration too; Copy gives one whose parts can be changed separately. The
 * setters replace a whole part, and those for proxy, headers and log levels assert that it is not
 * nil.
 */
#include "TWapiConfig.h"

#include "TProxyConfig.h"
#include "TWapiHeaders.h"
#include "TWapiLogLevels.h"
#include "WapiBuildSettings.h"

Ref<YWapiConfig> TWapiConfig::Create()
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    headers->SetItems(QStringLiteral("User-Agent"), QStringLiteral("Mozilla/5.0 (compatible; Wapi/1.0)"));
    headers->SetItems(QStringLiteral("Accept"),
        QStringLiteral("application/json, application/xml, application/octet-stream, text/plain, text/html;q=0.5, "
                       "*/*;q=0.2"));
    return Adopt(new TWapiConfig(TProxyConfig::Create(), nullptr, headers, TWapiLogLevels::Create(),
        QString::fromUtf8(ZbernikExtraCaFile), TWapiTimeouts()));
}

TWapiConfig::TWapiConfig(const Ref<YProxyConfig>& aProxy, const Ref<YWapiAuthorization>& anAuthorization,
    const Ref<YWapiHeaders>& aHeaders, const Ref<YWapiLogLevels>& aLogLevels, const QString& anExtraCaFile,
    const TWapiTimeouts& aTimeouts)
    : fProxy(aProxy)
    , fAuthorization(anAuthorization)
    , fHeaders(aHeaders)
    , fLogLevels(aLogLevels)
    , fExtraCaFile(anExtraCaFile)
    , fTimeouts(aTimeouts)
{ }

Ref<YProxyConfig> TWapiConfig::Proxy() const
{
    return fProxy;
}

void TWapiConfig::SetProxy(const Ref<YProxyConfig>& aProxy)
{
    VELL_ASSERT(aProxy);
    fProxy = aProxy;
}

Ref<YWapiAuthorization> TWapiConfig::Authorization() const
{
    return fAuthorization;
}

void TWapiConfig::SetAuthorization(const Ref<YWapiAuthorization>& anAuthorization)
{
    // Nil is allowed here, unlike for the other object parts: it means no server authorization,
    // which is also what Create starts with.
    fAuthorization = anAuthorization;
}

Ref<YWapiHeaders> TWapiConfig::Headers() const
{
    return fHeaders;
}

void TWapiConfig::SetHeaders(const Ref<YWapiHeaders>& aHeaders)
{
    VELL_ASSERT(aHeaders);
    fHeaders = aHeaders;
}

Ref<YWapiLogLevels> TWapiConfig::LogLevels() const
{
    return fLogLevels;
}

void TWapiConfig::SetLogLevels(const Ref<YWapiLogLevels>& aLogLevels)
{
    VELL_ASSERT(aLogLevels);
    fLogLevels = aLogLevels;
}

QString TWapiConfig::ExtraCaFile() const
{
    return fExtraCaFile;
}

void TWapiConfig::SetExtraCaFile(const QString& aFilePath)
{
    fExtraCaFile = aFilePath;
}

TWapiTimeouts TWapiConfig::Timeouts() const
{
    return fTimeouts;
}

void TWapiConfig::SetTimeouts(const TWapiTimeouts& aTimeouts)
{
    fTimeouts = aTimeouts;
}

Ref<YVellCopyable> TWapiConfig::Copy() const
{
    // Uses the constructor directly, so no default parts are built only to be replaced. The CA
    // file path and the time-outs are plain values and need no CopyOf; fAuthorization may be nil
    // when it is passed on.
    return Ref<TWapiConfig>(
        Adopt(new TWapiConfig(CopyOf<YProxyConfig>(fProxy), CopyOf<YWapiAuthorization>(fAuthorization),
            CopyOf<YWapiHeaders>(fHeaders), CopyOf<YWapiLogLevels>(fLogLevels), fExtraCaFile, fTimeouts)));
}

QString TWapiConfig::Info() const
{
    // The CA file and the time-outs do not appear in this text, so two configurations that differ
    // only there read the same.
    return FormatWithObjects(QStringLiteral("Proxy=%o, Authorization=%o, Headers=%o, LogLevels=%o"),
        {fProxy, fAuthorization, fHeaders, fLogLevels});
}
