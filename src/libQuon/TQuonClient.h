#pragma once

#include "TVellObject.h"
#include "YQuonClient.h"

class TQuonClient : public TVellObject, public virtual YQuonClient
{
    VELL_CLASS(TQuonClient)

public:
    // aVersion must not be nil (assertion).
    static Ref<YQuonClient> Create(const Ref<YVellVersion>& aVersion, TQuonClientLanguage aLanguage);

    Ref<YVellVersion> Version() const override;
    TQuonClientLanguage Language() const override;
    TJsonValue ToJson() const override;

protected:
    TQuonClient(const Ref<YVellVersion>& aVersion, TQuonClientLanguage aLanguage);

    QString InfoDetails() const override;

private:
    const Ref<YVellVersion> fVersion;
    const TQuonClientLanguage fLanguage;
};
