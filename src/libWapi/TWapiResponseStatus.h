#pragma once

#include "TVellObject.h"
#include "YWapiResponse.h"

// Immutable, so a copy is the status itself.
class TWapiResponseStatus : public TVellObject, public virtual YWapiResponseStatus, public virtual YVellCopyable
{
    VELL_CLASS(TWapiResponseStatus)

public:
    static Ref<YWapiResponseStatus> Create(int aCode, const QString& aText);

    int Code() const override;
    QString Text() const override;

    Ref<YVellCopyable> Copy() const override;
    // Code and the text in double quotes: 200:"OK".
    QString Info() const override;

protected:
    TWapiResponseStatus(int aCode, const QString& aText);

private:
    const int fCode;
    const QString fText;
};
