/*
 * Opens a session and lists the products in two service calls: Presented starts the session at
 * this run's address, SessionStarted keeps it and asks it for the company and its products, and
 * ProductsListed hands session, company and list on together. The second call takes the place of
 * the first in fCurrentTask, so Canceled stops the one that is under way. An error of either call
 * goes through Failed to the same callback.
 */
#include "TWizardFetchProductsFrame.h"

#include "Dorrik.h"
#include "Quon.h"
#include "TQuonSession.h"
#include "TVellLog.h"
#include "TWizardSpinner.h"
#include "WizardTexts.h"

#include <QPointer>

TWizardFetchProductsFrame::TWizardFetchProductsFrame(TQuonBrumo aBrumo, const Ref<YProxyConfig>& aProxyConfig,
    const Ref<YQuonAuthorization>& anAuthorization, const Ref<YQuonClient>& aClient,
    const TProductsFetchingDone& anOnDone, const TProductsFetchingFailed& anOnFailed)
    : TWizardFrame(kRes64717.toString(), kRes64718.toString(), fpTransient)
    , fBrumo(aBrumo)
    , fClient(aClient)
    , fProxyConfig(aProxyConfig)
    , fAuthorization(anAuthorization)
    , fOnDone(anOnDone)
    , fOnFailed(anOnFailed)
{
    // No pointer is kept: the page owns the spinner as its parent, and nothing here changes it
    // later.
    auto* spinner = new TWizardSpinner(this);
    spinner->setObjectName(QStringLiteral("SpinnerImage"));
    spinner->move(269, 164);
}

void TWizardFetchProductsFrame::Presented()
{
    QString url = StartSessionUrlOfThisRun(fBrumo);
    // An empty address does not end the login: the log names the variable at fault and the run
    // goes on with the address from StartSessionUrl.
    if (url.isEmpty()) {
        AppLog()->Warning(QStringLiteral("%s holds no host; the build's host is used"),
            {QString::fromLatin1(BrumoHostVariableName(fBrumo))});
        url = StartSessionUrl(fBrumo);
    }
    // A call canceled by Canceled never calls back; the guard is for a page that went without it.
    const QPointer<TWizardFetchProductsFrame> self(this);
    fCurrentTask = TQuonSession::Start(
        url, fBrumo, fClient, fProxyConfig, ExtraCaFileOfThisRun(),
        [self](const Ref<YQuonSession>& aSession) {
            if (self)
                self->SessionStarted(aSession);
        },
        [self](const Ref<YQuonFriendlyError>& anError) {
            if (self)
                self->Failed(anError);
        });
}

void TWizardFetchProductsFrame::Canceled()
{
    // Nothing runs yet when the page goes before it was presented.
    if (fCurrentTask)
        fCurrentTask->Cancel();
}

void TWizardFetchProductsFrame::SessionStarted(const Ref<YQuonSession>& aSession)
{
    // Kept for ProductsListed, which runs after this method has returned and must pass on the very
    // session that listed the products.
    fSession = aSession;
    const QPointer<TWizardFetchProductsFrame> self(this);
    fCurrentTask = fSession->GetProducts(
        fAuthorization,
        [self](const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts) {
            if (self)
                self->ProductsListed(aCompany, aProducts);
        },
        [self](const Ref<YQuonFriendlyError>& anError) {
            if (self)
                self->Failed(anError);
        });
}

void TWizardFetchProductsFrame::ProductsListed(
    const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts)
{
    VELL_ASSERT(fSession);
    if (fOnDone)
        fOnDone(fSession, aCompany, aProducts);
}

void TWizardFetchProductsFrame::Failed(const Ref<YQuonFriendlyError>& anError)
{
    // Copied first: the coordinator removes this page from within the call.
    if (const TProductsFetchingFailed onFailed = fOnFailed)
        onFailed(anError);
}
