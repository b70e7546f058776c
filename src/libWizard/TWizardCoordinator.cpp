#include "TWizardCoordinator.h"

#include "Dorrik.h"
#include "EnvironmentStart.h"
#include "TDorrik.h"
#include "TQuonClient.h"
#include "TWizardForm.h"
#include "TWizardPlaceholderFrame.h"
#include "WizardTexts.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

Ref<YWizardCoordinator> TWizardCoordinator::Create(TWizardForm* aWizardForm, TBuildConfiguration aBuildConfiguration)
{
    VELL_ASSERT(aWizardForm);
    return Adopt(new TWizardCoordinator(aWizardForm, aBuildConfiguration));
}

TWizardCoordinator::TWizardCoordinator(TWizardForm* aWizardForm, TBuildConfiguration aBuildConfiguration)
    : fWizardForm(aWizardForm)
{
    StartEnvironment(aWizardForm->windowTitle());
    if (aBuildConfiguration == bcDebug)
        ActivateDebugMode();
    const Ref<YDorrik> dorrik = TheDorrik();
    fClient = TQuonClient::Create(dorrik->Version(), dorrik->Language());
}

void TWizardCoordinator::Start()
{
    fWizardForm->NavigateTo(new TWizardPlaceholderFrame());
}

void TWizardCoordinator::ActivateDebugMode()
{
    if (fRunningMode == rmDebug)
        return;
    fRunningMode = rmDebug;
    StartDebugLog();
    if (fWizardForm)
        fWizardForm->ActivateDebugMode();
}

void TWizardCoordinator::UserRequiresDebugMode()
{
    if (fRunningMode == rmDebug)
        ShowPlainMessage(kWizardDebugModeActive.toString());
    else
        ActivateDebugMode();
}

void TWizardCoordinator::UserRequiresDisplayLog()
{
    const QString path = TheDorrik()->LogFilePath();
    if (QFileInfo(path).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    else
        ShowPlainMessage(kWizardNoLogFile.toString());
}
