#pragma once

#include "Wapi.h"
#include "YProxyConfig.h"
#include "YVellData.h"
#include "YWapiAuthorization.h"
#include "YWapiHeaders.h"
#include "YWapiLogLevels.h"

class YWapiCall;
class YWapiCallFactory;

// One HTTP request, built from a configuration whose parts it copies.
class YWapiRequest : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{F051AECF-04B6-4F1D-9E1C-313CF8A49220}";

    virtual TWapiMethod Method() const = 0;
    virtual void SetMethod(TWapiMethod aMethod) = 0;
    virtual QString Url() const = 0;
    virtual void SetUrl(const QString& anUrl) = 0;
    // nil: no server authorization.
    virtual Ref<YWapiAuthorization> Authorization() const = 0;
    virtual void SetAuthorization(const Ref<YWapiAuthorization>& anAuthorization) = 0;
    virtual Ref<YWapiHeaders> Headers() const = 0;
    // The body; never nil, possibly of zero bytes.
    virtual Ref<YVellData> Content() const = 0;
    // Empty: the response's body is received into memory. Otherwise the body of a successful final
    // response goes into a new file of this path, which the call removes again unless the call ends
    // with that response; redirects and error statuses keep their bodies in memory.
    virtual QString BodyFilePath() const = 0;
    virtual void SetBodyFilePath(const QString& aPath) = 0;
    // With a body file path: the file may already hold the first part of the body, which the call
    // continues with a range request when the file's validator ("<path>.validator") still matches.
    // What arrived stays in the file whatever the outcome; the caller continues or removes it.
    virtual bool BodyFileResumable() const = 0;
    virtual void SetBodyFileResumable(bool aResumable) = 0;
    // With a body file path: the size the whole body must have, -1 when unknown. An answer whose head
    // tells another is not taken, and no body makes the file larger: the call ends there.
    virtual qint64 BodyFileSize() const = 0;
    virtual void SetBodyFileSize(qint64 aSize) = 0;
    virtual Ref<YProxyConfig> Proxy() const = 0;
    virtual Ref<YWapiLogLevels> LogLevels() const = 0;
    virtual QString ExtraCaFile() const = 0;
    virtual TWapiTimeouts Timeouts() const = 0;
    // The caller's identifier for log lines; may be empty.
    virtual QString Id() const = 0;
    // A call of aFactory for this request; without a factory, an HTTP call.
    virtual Ref<YWapiCall> NewCall(const Ref<YWapiCallFactory>& aFactory = nullptr) const = 0;
};
