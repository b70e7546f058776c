#pragma once

#include "Environment.h"
#include "TVellObject.h"
#include "Wizard.h"
#include "YQuonClient.h"
#include "YWizardCoordinator.h"

#include <QPointer>

class TWizardForm;

// Leads the user through the wizard's pages. Made by its window when the window is first shown, it
// starts the environment, switches debug mode on and shows the log file on request.
class TWizardCoordinator : public TVellObject, public virtual YWizardCoordinator
{
    VELL_CLASS(TWizardCoordinator)

public:
    // Starts the environment of aWizardForm (not nil, assertion): the application title, no log file
    // of an earlier run (a symbolic link in its place is removed, never followed), the date format,
    // the client description; debug mode at once in the debug build configuration.
    static Ref<YWizardCoordinator> Create(TWizardForm* aWizardForm, TBuildConfiguration aBuildConfiguration);

    void Start() override;
    void UserRequiresDebugMode() override;
    void UserRequiresDisplayLog() override;

    TWizardRunningMode RunningMode() const { return fRunningMode; }
    // The description of this client that every service call sends.
    Ref<YQuonClient> Client() const { return fClient; }

protected:
    TWizardCoordinator(TWizardForm* aWizardForm, TBuildConfiguration aBuildConfiguration);

private:
    // The debug log, the window's debug mode; once only.
    void ActivateDebugMode();

    // The window owns the coordinator.
    const QPointer<TWizardForm> fWizardForm;
    TWizardRunningMode fRunningMode = rmNormal;
    Ref<YQuonClient> fClient;
};
