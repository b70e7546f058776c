#pragma once

#include "Wapi.h"
#include "YProxyConfig.h"
#include "YWapiAuthorization.h"
#include "YWapiHeaders.h"
#include "YWapiLogLevels.h"

// Defaults from which requests are built. The getters hand out the held objects themselves, so a
// caller adjusts the defaults by writing into them.
class YWapiConfig : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{B0D8776B-95A0-4EBD-BAC4-DF9452CB1B11}";

    virtual Ref<YProxyConfig> Proxy() const = 0;
    // aProxy is required.
    virtual void SetProxy(const Ref<YProxyConfig>& aProxy) = 0;
    // nil: no server authorization.
    virtual Ref<YWapiAuthorization> Authorization() const = 0;
    virtual void SetAuthorization(const Ref<YWapiAuthorization>& anAuthorization) = 0;
    virtual Ref<YWapiHeaders> Headers() const = 0;
    // aHeaders is required.
    virtual void SetHeaders(const Ref<YWapiHeaders>& aHeaders) = 0;
    virtual Ref<YWapiLogLevels> LogLevels() const = 0;
    // aLogLevels is required.
    virtual void SetLogLevels(const Ref<YWapiLogLevels>& aLogLevels) = 0;
    // A PEM file of certificates trusted besides the system's store; empty or a missing file adds none.
    virtual QString ExtraCaFile() const = 0;
    virtual void SetExtraCaFile(const QString& aFilePath) = 0;
    virtual TWapiTimeouts Timeouts() const = 0;
    virtual void SetTimeouts(const TWapiTimeouts& aTimeouts) = 0;
};
