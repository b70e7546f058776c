#pragma once

#include "TWizardFrame.h"
#include "YProxyConfig.h"
#include "YQuonClient.h"
#include "YQuonTask.h"

// The working page of the login: starts a session with the instance and lists the products of the
// user's company, showing only the spinner. The results go to the coordinator through the callbacks.
class TWizardFetchProductsFrame : public TWizardFrame
{
    Q_OBJECT

public:
    TWizardFetchProductsFrame(TQuonBrumo aBrumo, const Ref<YProxyConfig>& aProxyConfig,
        const Ref<YQuonAuthorization>& anAuthorization, const Ref<YQuonClient>& aClient,
        const TProductsFetchingDone& anOnDone, const TProductsFetchingFailed& anOnFailed);

    void Presented() override;
    // The running call is canceled; its callbacks never come.
    void Canceled() override;

    Ref<YQuonTask> CurrentTask() const override { return fCurrentTask; }

private:
    void SessionStarted(const Ref<YQuonSession>& aSession);
    void ProductsListed(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts);
    void Failed(const Ref<YQuonFriendlyError>& anError);

    const TQuonBrumo fBrumo;
    const Ref<YQuonClient> fClient;
    const Ref<YProxyConfig> fProxyConfig;
    const Ref<YQuonAuthorization> fAuthorization;
    const TProductsFetchingDone fOnDone;
    const TProductsFetchingFailed fOnFailed;
    Ref<YQuonTask> fCurrentTask;
    Ref<YQuonSession> fSession;
};
