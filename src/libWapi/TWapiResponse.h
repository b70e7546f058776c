#pragma once

#include "TVellObject.h"
#include "YWapiResponse.h"

class TWapiResponse : public TVellObject, public virtual YWapiResponse
{
    VELL_CLASS(TWapiResponse)

public:
    // New empty headers and body.
    static Ref<YWapiResponse> Create(int aStatusCode, const QString& aStatusText, const QString& anId);
    // New empty headers.
    static Ref<YWapiResponse> Create(
        int aStatusCode, const QString& aStatusText, const Ref<YVellData>& aContent, const QString& anId);
    static Ref<YWapiResponse> Create(int aStatusCode, const QString& aStatusText, const Ref<YWapiHeaders>& aHeaders,
        const Ref<YVellData>& aContent, const QString& anId);
    // Status with a code other than 0, headers and body are required; headers and body are kept,
    // not copied.
    static Ref<YWapiResponse> Create(const Ref<YWapiResponseStatus>& aStatus, const Ref<YWapiHeaders>& aHeaders,
        const Ref<YVellData>& aContent, const QString& anId);
    // A body in a file (required), no body in memory.
    static Ref<YWapiResponse> CreateWithBodyFile(int aStatusCode, const QString& aStatusText,
        const Ref<YWapiHeaders>& aHeaders, const Ref<YWapiBodyFile>& aBodyFile, const QString& anId);

    Ref<YWapiResponseStatus> Status() const override;
    void SetStatus(const Ref<YWapiResponseStatus>& aStatus) override;
    Ref<YWapiHeaders> Headers() const override;
    TWapiContentType ContentType() const override;
    Ref<YVellData> Content() const override;
    Ref<YWapiBodyFile> BodyFile() const override;
    QString Id() const override;

    QString Info() const override;

protected:
    TWapiResponse(const Ref<YWapiResponseStatus>& aStatus, const Ref<YWapiHeaders>& aHeaders,
        const Ref<YVellData>& aContent, const Ref<YWapiBodyFile>& aBodyFile, const QString& anId);

private:
    Ref<YWapiResponseStatus> fStatus;
    const Ref<YWapiHeaders> fHeaders;
    const Ref<YVellData> fContent;
    const Ref<YWapiBodyFile> fBodyFile;
    const QString fId;
};
