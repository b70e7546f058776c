#pragma once

#include "TVellObject.h"
#include "YWapiConfig.h"

class TWapiConfig : public TVellObject, public virtual YWapiConfig, public virtual YVellCopyable
{
    VELL_CLASS(TWapiConfig)

public:
    // System routing without proxy credentials, no server authorization, the headers "User-Agent" and
    // "Accept", all log levels llInfo, the build setting ZBERNIK_EXTRA_CA_FILE as the extra CA file and
    // the default time-outs.
    static Ref<YWapiConfig> Create();

    Ref<YProxyConfig> Proxy() const override;
    void SetProxy(const Ref<YProxyConfig>& aProxy) override;
    Ref<YWapiAuthorization> Authorization() const override;
    void SetAuthorization(const Ref<YWapiAuthorization>& anAuthorization) override;
    Ref<YWapiHeaders> Headers() const override;
    void SetHeaders(const Ref<YWapiHeaders>& aHeaders) override;
    Ref<YWapiLogLevels> LogLevels() const override;
    void SetLogLevels(const Ref<YWapiLogLevels>& aLogLevels) override;
    QString ExtraCaFile() const override;
    void SetExtraCaFile(const QString& aFilePath) override;
    TWapiTimeouts Timeouts() const override;
    void SetTimeouts(const TWapiTimeouts& aTimeouts) override;

    // A new configuration with a copy of each part.
    Ref<YVellCopyable> Copy() const override;
    QString Info() const override;

protected:
    TWapiConfig(const Ref<YProxyConfig>& aProxy, const Ref<YWapiAuthorization>& anAuthorization,
        const Ref<YWapiHeaders>& aHeaders, const Ref<YWapiLogLevels>& aLogLevels, const QString& anExtraCaFile,
        const TWapiTimeouts& aTimeouts);

private:
    Ref<YProxyConfig> fProxy;
    Ref<YWapiAuthorization> fAuthorization;
    Ref<YWapiHeaders> fHeaders;
    Ref<YWapiLogLevels> fLogLevels;
    QString fExtraCaFile;
    TWapiTimeouts fTimeouts;
};
