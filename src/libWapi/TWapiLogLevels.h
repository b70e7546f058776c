/*
 * Declares a copyable set of six log levels behind the YWapiLogLevels interface, with a text form
 * for diagnostics.
 */
#pragma once

#include "TVellObject.h"
#include "YWapiLogLevels.h"

class TWapiLogLevels : public TVellObject, public virtual YWapiLogLevels, public virtual YVellCopyable
{
    VELL_CLASS(TWapiLogLevels)

public:
    // All six at llInfo.
    static Ref<YWapiLogLevels> Create();

    TVellLogLevel RequestHeaders() const override;
    void SetRequestHeaders(TVellLogLevel aLevel) override;
    TVellLogLevel RequestContent() const override;
    void SetRequestContent(TVellLogLevel aLevel) override;
    TVellLogLevel ResponseSuccessHeaders() const override;
    void SetResponseSuccessHeaders(TVellLogLevel aLevel) override;
    TVellLogLevel ResponseSuccessContent() const override;
    void SetResponseSuccessContent(TVellLogLevel aLevel) override;
    TVellLogLevel ResponseErrorHeaders() const override;
    void SetResponseErrorHeaders(TVellLogLevel aLevel) override;
    TVellLogLevel ResponseErrorContent() const override;
    void SetResponseErrorContent(TVellLogLevel aLevel) override;

    // Later changes to the copy or to this object do not reach the other.
    Ref<YVellCopyable> Copy() const override;
    QString Info() const override;

protected:
    // Protected, so that outside code obtains its objects from Create or Copy.
    TWapiLogLevels() = default;

private:
    // These initializers are the one place where the defaults are set; the constructor adds
    // nothing, and Create relies on them.
    TVellLogLevel fRequestHeaders = llInfo;
    TVellLogLevel fRequestContent = llInfo;
    TVellLogLevel fResponseSuccessHeaders = llInfo;
    TVellLogLevel fResponseSuccessContent = llInfo;
    TVellLogLevel fResponseErrorHeaders = llInfo;
    TVellLogLevel fResponseErrorContent = llInfo;
};
