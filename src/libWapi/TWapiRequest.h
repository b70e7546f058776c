#pragma once

#include "TVellObject.h"
#include "YWapiConfig.h"
#include "YWapiRequest.h"

// Every part is copied when the request is built, so later changes to the configuration or to the
// caller's body buffer do not reach it. The request's own headers win over the configuration's,
// whatever their letter case.
class TWapiRequest : public TVellObject, public virtual YWapiRequest, public virtual YVellCopyable
{
    VELL_CLASS(TWapiRequest)

public:
    // Empty body, no headers of its own.
    static Ref<YWapiRequest> Create(
        TWapiMethod aMethod, const QString& anUrl, const Ref<YWapiConfig>& aConfig, const QString& anId);
    static Ref<YWapiRequest> Create(TWapiMethod aMethod, const QString& anUrl, const Ref<YVellImmutableData>& aContent,
        const Ref<YWapiConfig>& aConfig, const QString& anId);
    // The header "Content-Type" of its own, unless aContentType is empty.
    static Ref<YWapiRequest> Create(TWapiMethod aMethod, const QString& anUrl, const QString& aContentType,
        const Ref<YVellImmutableData>& aContent, const Ref<YWapiConfig>& aConfig, const QString& anId);
    // Empty body.
    static Ref<YWapiRequest> Create(TWapiMethod aMethod, const QString& anUrl, const Ref<YWapiHeaders>& aHeaders,
        const Ref<YWapiConfig>& aConfig, const QString& anId);
    // anUrl must not be empty; aHeaders, aContent and aConfig are required.
    static Ref<YWapiRequest> Create(TWapiMethod aMethod, const QString& anUrl, const Ref<YWapiHeaders>& aHeaders,
        const Ref<YVellImmutableData>& aContent, const Ref<YWapiConfig>& aConfig, const QString& anId);

    TWapiMethod Method() const override;
    void SetMethod(TWapiMethod aMethod) override;
    QString Url() const override;
    void SetUrl(const QString& anUrl) override;
    Ref<YWapiAuthorization> Authorization() const override;
    void SetAuthorization(const Ref<YWapiAuthorization>& anAuthorization) override;
    Ref<YWapiHeaders> Headers() const override;
    Ref<YVellData> Content() const override;
    QString BodyFilePath() const override;
    void SetBodyFilePath(const QString& aPath) override;
    bool BodyFileResumable() const override;
    void SetBodyFileResumable(bool aResumable) override;
    qint64 BodyFileSize() const override;
    void SetBodyFileSize(qint64 aSize) override;
    Ref<YProxyConfig> Proxy() const override;
    Ref<YWapiLogLevels> LogLevels() const override;
    QString ExtraCaFile() const override;
    TWapiTimeouts Timeouts() const override;
    QString Id() const override;
    Ref<YWapiCall> NewCall(const Ref<YWapiCallFactory>& aFactory = nullptr) const override;

    // The same method, URL, id and body file path and resumability, and copies of everything else.
    Ref<YVellCopyable> Copy() const override;
    QString Info() const override;

protected:
    // Takes the parts as they are; the factories hand in copies.
    TWapiRequest(TWapiMethod aMethod, const QString& anUrl, const Ref<YWapiHeaders>& aHeaders,
        const Ref<YVellData>& aContent, const Ref<YProxyConfig>& aProxy, const Ref<YWapiAuthorization>& anAuthorization,
        const Ref<YWapiLogLevels>& aLogLevels, const QString& anExtraCaFile, const TWapiTimeouts& aTimeouts,
        const QString& anId);

private:
    TWapiMethod fMethod;
    QString fUrl;
    const Ref<YWapiHeaders> fHeaders;
    const Ref<YVellData> fContent;
    const Ref<YProxyConfig> fProxy;
    Ref<YWapiAuthorization> fAuthorization;
    const Ref<YWapiLogLevels> fLogLevels;
    const QString fExtraCaFile;
    const TWapiTimeouts fTimeouts;
    const QString fId;
    QString fBodyFilePath;
    bool fBodyFileResumable = false;
    qint64 fBodyFileSize = -1;
};
