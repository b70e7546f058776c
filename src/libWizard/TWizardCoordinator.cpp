#include "TWizardCoordinator.h"

#include "Dorrik.h"
#include "DorrikTexts.h"
#include "EnvironmentStart.h"
#include "ExceptionDescription.h"
#include "QuonFolders.h"
#include "QuonTexts.h"
#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TProxyConfig.h"
#include "TQuonClient.h"
#include "TQuonDownloadCache.h"
#include "TQuonFile.h"
#include "TVellLog.h"
#include "TVellStringList.h"
#include "TWizardDownloadProductFrame.h"
#include "TWizardFetchProductsFrame.h"
#include "TWizardForm.h"
#include "TWizardInstallOrSaveFrame.h"
#include "TWizardProxyLoginFrame.h"
#include "TWizardProxyRoutingDialog.h"
#include "TWizardQuonLoginFrame.h"
#include "TWizardSaveFilesFrame.h"
#include "TWizardSelectFolderFrame.h"
#include "TWizardSelectProductFrame.h"
#include "TWizardStartFileOpener.h"
#include "WizardTexts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

Ref<YWizardCoordinator> TWizardCoordinator::Create(
    TWizardForm* aWizardForm, TBuildConfiguration aBuildConfiguration, const TOpenUrl& anOpenUrl)
{
    VELL_ASSERT(aWizardForm);
    return Adopt(new TWizardCoordinator(aWizardForm, aBuildConfiguration, anOpenUrl));
}

TWizardCoordinator::TWizardCoordinator(
    TWizardForm* aWizardForm, TBuildConfiguration aBuildConfiguration, const TOpenUrl& anOpenUrl)
    : fWizardForm(aWizardForm)
    , fOpenUrl(anOpenUrl ? anOpenUrl : TOpenUrl([](const QUrl& anUrl) { return QDesktopServices::openUrl(anUrl); }))
{
    StartEnvironment(aWizardForm->windowTitle());
    if (aBuildConfiguration == bcDebug)
        ActivateDebugMode();
    const Ref<YDorrik> dorrik = TheDorrik();
    fClient = TQuonClient::Create(dorrik->Version(), dorrik->Language());
}

void TWizardCoordinator::Start()
{
    fBrumo = TheDorrik()->DefaultBrumo();
    const Ref<YDorrikConfig> config = TDorrikConfig::LoadFromFile(TheDorrik()->ConfigFilePath());
    fQuonAuthorization = config->QuonAuthorization();
    fSaveQuonAuthorization = static_cast<bool>(fQuonAuthorization);
    fProxyConfig = TProxyConfig::Create(config->ProxyRouting(), config->ProxyAuthorization());
    fSaveProxyAuthorization = static_cast<bool>(config->ProxyAuthorization());
    fWizardForm->NavigateTo(new TWizardQuonLoginFrame(fBrumo, fQuonAuthorization, fSaveQuonAuthorization,
        Bound(&TWizardCoordinator::ShowConnectionSetup), Bound(&TWizardCoordinator::QuonLoginDone)));
    fProxyPasswordComing = config->ProxyPasswordInKeyring() && config->ProxyAuthorization();
    // The keyring may first ask the user to unlock it: the page is there meanwhile.
    if (config->QuonPasswordInKeyring() || config->ProxyPasswordInKeyring())
        ReadPasswordsFromKeyring(
            config, [read = Bound(&TWizardCoordinator::SavedPasswordsRead), config] { read(config); });
}

void TWizardCoordinator::SavedPasswordsRead(const Ref<YDorrikConfig>& aConfig)
{
    fProxyPasswordComing = false;
    if (!fWizardForm)
        return;
    // After a refusal the user types another password: the saved one does not come back over it.
    if (auto* loginFrame = dynamic_cast<TWizardQuonLoginFrame*>(fWizardForm->PresentedFrame());
        loginFrame && !fQuonPasswordRefused)
        loginFrame->FillSavedPassword(aConfig->QuonAuthorization());
    const Ref<YProxyAuthorization> saved = aConfig->ProxyAuthorization();
    const Ref<YProxyAuthorization> current = fProxyConfig->Authorization();
    if (saved && !fProxyPasswordRefused) {
        if (current && current->UserName() == saved->UserName() && current->Password().isEmpty())
            fProxyConfig->SetAuthorization(saved);
        if (auto* proxyLoginFrame = dynamic_cast<TWizardProxyLoginFrame*>(fWizardForm->PresentedFrame()))
            proxyLoginFrame->FillSavedPassword(saved);
    }
    ProxyPasswordAwaited();
}

void TWizardCoordinator::ShowConnectionSetup()
{
    TWizardProxyRoutingDialog dialog(fProxyConfig->Routing(), fWizardForm);
    if (dialog.exec() == QDialog::Accepted)
        fProxyConfig->SetRouting(dialog.ProxyRouting());
}

void TWizardCoordinator::QuonLoginDone(
    TQuonBrumo aBrumo, const Ref<YQuonAuthorization>& anAuthorization, bool aSaveAuthorization)
{
    fBrumo = aBrumo;
    fQuonAuthorization = anAuthorization;
    fSaveQuonAuthorization = aSaveAuthorization;
    PushFetchingPage(&TWizardCoordinator::ProductsFetchingFailed);
}

void TWizardCoordinator::PushFetchingPage(void (TWizardCoordinator::*anOnFailed)(const Ref<YQuonFriendlyError>&))
{
    fWizardForm->NavigateTo(new TWizardFetchProductsFrame(fBrumo, fProxyConfig, fQuonAuthorization, fClient,
        Bound(&TWizardCoordinator::ProductsFetchingDone), Bound(anOnFailed)));
}

void TWizardCoordinator::ProductsFetchingFailed(const Ref<YQuonFriendlyError>& anError)
{
    switch (anError->Identifier()) {
    case eiAccessDenied:
        fQuonPasswordRefused = true;
        if (auto* loginFrame = dynamic_cast<TWizardQuonLoginFrame*>(fWizardForm->NavigateToPreviousFrame()))
            loginFrame->ClearAndFocusPasswordEdit();
        break;
    case eiProxyAuthorizationError:
        ProxyAuthorizationDemanded();
        return;
    default:
        fWizardForm->NavigateToPreviousFrame();
        break;
    }
    ShowFriendlyError(anError);
}

void TWizardCoordinator::ProxyAuthorizationDemanded()
{
    if (!std::exchange(fProxyPasswordComing, false)) {
        ShowProxyLogin();
        return;
    }
    // The keyring may be waiting for the user to unlock it: a few seconds for the password first.
    AppLog()->Info(QStringLiteral("The proxy demands credentials; waiting for the saved password from the keyring"));
    fAwaitingProxyPassword = fWizardForm->PresentedFrame();
    QTimer::singleShot(
        kProxyPasswordWaitMs, fWizardForm, [awaited = Bound(&TWizardCoordinator::ProxyPasswordAwaited)] { awaited(); });
}

void TWizardCoordinator::ProxyPasswordAwaited()
{
    const QPointer<TWizardFrame> page = std::exchange(fAwaitingProxyPassword, nullptr);
    // Gone meanwhile: the user went back, or the window closed.
    if (!page || !fWizardForm || fWizardForm->PresentedFrame() != page)
        return;
    ShowProxyLogin();
    const Ref<YProxyAuthorization> saved = fProxyConfig->Authorization();
    if (saved && !saved->Password().isEmpty())
        ProxyLoginDone(saved, fSaveProxyAuthorization);
    else
        AppLog()->Info(QStringLiteral("No saved proxy password from the keyring in time"));
}

void TWizardCoordinator::ShowProxyLogin()
{
    fWizardForm->NavigateTo(new TWizardProxyLoginFrame(fProxyConfig->Authorization(), fSaveProxyAuthorization,
        Bound(&TWizardCoordinator::ShowConnectionSetup), Bound(&TWizardCoordinator::ProxyLoginDone)));
}

void TWizardCoordinator::ProxyLoginDone(const Ref<YProxyAuthorization>& anAuthorization, bool aSaveAuthorization)
{
    fProxyConfig->SetAuthorization(anAuthorization);
    fSaveProxyAuthorization = aSaveAuthorization;
    PushFetchingPage(&TWizardCoordinator::ProxyProductsFetchingFailed);
}

void TWizardCoordinator::ProxyProductsFetchingFailed(const Ref<YQuonFriendlyError>& anError)
{
    switch (anError->Identifier()) {
    case eiAccessDenied:
        fQuonPasswordRefused = true;
        if (auto* loginFrame = fWizardForm->NavigateToPrevious<TWizardQuonLoginFrame>())
            loginFrame->ClearAndFocusPasswordEdit();
        break;
    case eiProxyAuthorizationError:
        fProxyPasswordRefused = true;
        if (auto* proxyLoginFrame = dynamic_cast<TWizardProxyLoginFrame*>(fWizardForm->NavigateToPreviousFrame()))
            proxyLoginFrame->ClearAndFocusPasswordEdit();
        break;
    default:
        fWizardForm->NavigateToPreviousFrame();
        break;
    }
    ShowFriendlyError(anError);
}

void TWizardCoordinator::ProductsFetchingDone(
    const Ref<YQuonSession>& aSession, const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts)
{
    fSession = aSession;
    fCompany = aCompany;
    fWizardForm->RemoveFrame<TWizardProxyLoginFrame>();
    fWizardForm->NavigateTo(
        new TWizardSelectProductFrame(fCompany, aProducts, Bound(&TWizardCoordinator::ProductSelectionDone)));
    // Once the products are there: a message that the file could not be written comes over them.
    SaveConfig();
}

void TWizardCoordinator::ProductSelectionDone(const Ref<YQuonProduct>& aSelectedProduct)
{
    fProduct = aSelectedProduct;
    fWizardForm->NavigateTo(new TWizardDownloadProductFrame(fProduct, fQuonAuthorization, fSession,
        Bound(&TWizardCoordinator::ProductDownloadDone), Bound(&TWizardCoordinator::ProductDownloadFailed)));
}

void TWizardCoordinator::ProductDownloadFailed(const Ref<YQuonFriendlyError>& anError)
{
    if (anError->Identifier() == eiAccessDenied) {
        fQuonPasswordRefused = true;
        if (auto* loginFrame = fWizardForm->NavigateToPrevious<TWizardQuonLoginFrame>())
            loginFrame->ClearAndFocusPasswordEdit();
    } else
        fWizardForm->NavigateToPreviousFrame();
    ShowFriendlyError(anError);
}

void TWizardCoordinator::ProductDownloadDone(
    const Ref<YQuonFileList>& anInstallationFiles, const QString& anInstallStartFileName)
{
    fInstallationFiles = anInstallationFiles;
    // Opened by its saved name: a case-sensitive file system finds no other.
    fInstallStartFileName = anInstallationFiles->SavedName(anInstallStartFileName);
    fInstallationFiles->Add(TQuonFile::Create(
        kRes64679.toString(), fProduct->InstallationDescriptionHtml(fCompany->Name(), fInstallStartFileName)));
    fWizardForm->NavigateTo(new TWizardInstallOrSaveFrame(Bound(&TWizardCoordinator::RunOrSaveDone)));
}

void TWizardCoordinator::RunOrSaveDone(TWizardIntent anIntent)
{
    if (anIntent == wiInstall) {
        // In the download cache: on the disk of the downloaded files, so that saving renames them.
        try {
            fInstallationFolderPath = TQuonDownloadCache::NewInstallationFolderPath();
        } catch (...) {
            ShowFriendlyError(SaveFilesError(kRes65081, TQuonDownloadCache::FolderPath(),
                TVellStringList::CreateWithItems({ExceptionDescription(std::current_exception())})));
            return;
        }
        // Made for this saving: a saving that fails or is canceled takes the folder back too.
        PushSavingPage(tfMadeForSaving, &TWizardCoordinator::InstallFilesSaved);
    } else
        fWizardForm->NavigateTo(new TWizardSelectFolderFrame(fProduct, Bound(&TWizardCoordinator::SelectFolderDone)));
}

void TWizardCoordinator::SelectFolderDone(const QString& aFolderPath)
{
    fInstallationFolderPath = aFolderPath;
    PushSavingPage(tfChosen, &TWizardCoordinator::FilesSaved);
}

void TWizardCoordinator::PushSavingPage(TQuonTargetFolder aTargetFolder, void (TWizardCoordinator::*anOnDone)())
{
    fWizardForm->NavigateTo(new TWizardSaveFilesFrame(fInstallationFiles, fInstallationFolderPath, aTargetFolder,
        Bound(anOnDone), Bound(&TWizardCoordinator::SaveFilesFailed)));
}

void TWizardCoordinator::InstallFilesSaved()
{
    // Whatever comes next (the start file opened, Back, Install or Save again) finds them there.
    fInstallationFiles = SavedFilesIn(fInstallationFiles, fInstallationFolderPath);
    // The saving page stays, its spinner turning, until the desktop has answered; when the saving
    // committed as the user left that page (Back, Cancel), nothing is opened.
    const QPointer<TWizardFrame> savingPage = fWizardForm->PresentedFrame();
    if (!fWizardForm->isVisible() || !dynamic_cast<TWizardSaveFilesFrame*>(savingPage.data()))
        return;
    TWizardStartFileOpener::Open(FolderPathWithBackslash(fInstallationFolderPath) + fInstallStartFileName, fWizardForm,
        [opened = Bound(&TWizardCoordinator::StartFileOpened), form = fWizardForm, savingPage](
            TStartFileAnswer anAnswer) {
            // The user went back or closed the window meanwhile: nobody waits for the answer.
            if (form && form->isVisible() && savingPage && form->PresentedFrame() == savingPage)
                opened(anAnswer);
        });
}

void TWizardCoordinator::StartFileOpened(TStartFileAnswer anAnswer)
{
    if (anAnswer == sfOpened) {
        fWizardForm->close();
        return;
    }
    // The user would not let it run: back to the choice, the files where they are for the next one.
    if (anAnswer == sfDeclined) {
        fWizardForm->NavigateToPreviousFrame();
        return;
    }
    // Nothing here opens it: the files move out of the download cache, whose sweep would remove them,
    // into a new folder among the user's downloads.
    const QString downloads = SpecialFolderPath(QStandardPaths::DownloadLocation);
    const QString keptFolder = downloads + UniqueNewFolderName(downloads, fProduct->FolderName());
    fWizardForm->NavigateTo(new TWizardSaveFilesFrame(
        fInstallationFiles, keptFolder, tfMadeForSaving,
        [kept = Bound(&TWizardCoordinator::InstallFilesKept), keptFolder] { kept(keptFolder); },
        Bound(&TWizardCoordinator::SaveFilesFailed)));
}

void TWizardCoordinator::InstallFilesKept(const QString& aFolderPath)
{
    // Empty now: the download cache keeps no copy.
    QDir().rmdir(fInstallationFolderPath);
    fInstallationFolderPath = aFolderPath;
    // The folder is shown beside the message, whose loop lets the file manager's answer come.
    ShowFolderInFileManager(fInstallationFolderPath, fOpenUrl, nullptr);
    ShowInstallNotStarted(fInstallationFolderPath, fInstallStartFileName);
    if (fWizardForm)
        fWizardForm->close();
}

void TWizardCoordinator::FilesSaved()
{
    // Saved: no page may offer Back or Cancel any more. Without a window, the program waits only for
    // the file manager's answer, and ends then.
    fWizardForm->hide();
    ShowFolderInFileManager(fInstallationFolderPath, fOpenUrl, [form = fWizardForm](bool) {
        if (form)
            form->close();
    });
}

void TWizardCoordinator::SaveFilesFailed(const Ref<YQuonFriendlyError>& anError)
{
    fWizardForm->NavigateToPreviousFrame();
    ShowFriendlyError(anError);
}

void TWizardCoordinator::SaveConfig()
{
    SaveConfigAfterLogin(
        fQuonAuthorization, fSaveQuonAuthorization, fProxyConfig, fSaveProxyAuthorization, &ShowConfigNotSaved);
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
        TWizardStartFileOpener::OpenLog(path, fOpenUrl);
    else
        ShowPlainMessage(kWizardNoLogFile.toString());
}
