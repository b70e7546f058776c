#pragma once

#include "Environment.h"
#include "QuonFolders.h"
#include "TWizardStartFileOpener.h"
#include "TVellObject.h"
#include "Wizard.h"
#include "YDorrikConfig.h"
#include "YProxyConfig.h"
#include "YQuonClient.h"
#include "YWizardCoordinator.h"

#include <QPointer>

class TWizardFrame;

class TWizardForm;

// Leads the user through the wizard's pages. Made by its window when the window is first shown, it
// starts the environment, switches debug mode on and shows the log file on request. At the end it
// opens the installation's start file or shows the saved folder, and closes the window.
class TWizardCoordinator : public TVellObject, public virtual YWizardCoordinator
{
    VELL_CLASS(TWizardCoordinator)

public:
    // Starts the environment of aWizardForm (not nil, assertion): the application title, no log file
    // of an earlier run (a symbolic link in its place is removed, never followed), the date format,
    // the client description; debug mode at once in the debug build configuration. anOpenUrl opens
    // folders and the log file with the desktop; empty: QDesktopServices::openUrl.
    static Ref<YWizardCoordinator> Create(
        TWizardForm* aWizardForm, TBuildConfiguration aBuildConfiguration, const TOpenUrl& anOpenUrl = {});

    // How long the first proxy demand waits for the keyring's saved proxy password.
    static constexpr int kProxyPasswordWaitMs = 5000;

    void Start() override;
    void UserRequiresDebugMode() override;
    void UserRequiresDisplayLog() override;

    // The link "Nastavenie pripojenia": the connection settings dialog over the current routing; after
    // OK its routing is used from now on. Nothing is saved here.
    void ShowConnectionSetup();
    // The saved passwords have come from the keyring: they fill what the user has not entered meanwhile,
    // unless a password was refused meanwhile. A proxy demand that waited for them goes on.
    void SavedPasswordsRead(const Ref<YDorrikConfig>& aConfig);
    void QuonLoginDone(TQuonBrumo aBrumo, const Ref<YQuonAuthorization>& anAuthorization, bool aSaveAuthorization);
    void ProductsFetchingDone(
        const Ref<YQuonSession>& aSession, const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts);
    void ProductsFetchingFailed(const Ref<YQuonFriendlyError>& anError);
    void ProxyLoginDone(const Ref<YProxyAuthorization>& anAuthorization, bool aSaveAuthorization);
    void ProxyProductsFetchingFailed(const Ref<YQuonFriendlyError>& anError);
    // The proxy demands credentials: the proxy login page. While the keyring is still reading the saved
    // proxy password, the first demand waits for it (kProxyPasswordWaitMs at most) on its page first.
    void ProxyAuthorizationDemanded();
    // The waiting page is left: the proxy login page, and through it at once a call with the keyring's
    // password when that has come.
    void ProxyPasswordAwaited();
    // The product page's choice; its download comes next.
    void ProductSelectionDone(const Ref<YQuonProduct>& aSelectedProduct);
    void ProductDownloadFailed(const Ref<YQuonFriendlyError>& anError);
    // The description page joins the files; the install-or-save step comes next.
    void ProductDownloadDone(const Ref<YQuonFileList>& anInstallationFiles, const QString& anInstallStartFileName);
    // Install: the files go into a new temporary folder (when none can be made, the saving error and
    // the page stays). Save: the folder page comes next.
    void RunOrSaveDone(TWizardIntent anIntent);
    void SelectFolderDone(const QString& aFolderPath);
    // The files are in the new temporary folder: the start file is opened from there with the
    // desktop's application for it, and the window waits for the desktop's answer; not when the user
    // has left the saving page meanwhile.
    void InstallFilesSaved();
    // Opened: the window closes. Otherwise the files move, on a saving page, into a new folder named
    // after the product in the user's download folder.
    void StartFileOpened(TStartFileAnswer anAnswer);
    // The files are in aFolderPath, the download cache's folder is gone: a message with the folder's
    // path, the folder shown in the file manager, then the window closes.
    void InstallFilesKept(const QString& aFolderPath);
    // The folder is shown in the file manager; the window closes when the file manager has answered.
    void FilesSaved();
    // Back to the page that chose the folder, then the error.
    void SaveFilesFailed(const Ref<YQuonFriendlyError>& anError);

    TWizardRunningMode RunningMode() const { return fRunningMode; }
    // The description of this client that every service call sends.
    Ref<YQuonClient> Client() const { return fClient; }
    TQuonBrumo Brumo() const { return fBrumo; }
    // The routing and the proxy credentials of the next service call.
    Ref<YProxyConfig> ProxyConfig() const { return fProxyConfig; }
    // The downloaded files with the description page, and what they are saved into.
    Ref<YQuonFileList> InstallationFiles() const { return fInstallationFiles; }
    const QString& InstallStartFileName() const { return fInstallStartFileName; }
    const QString& InstallationFolderPath() const { return fInstallationFolderPath; }

protected:
    TWizardCoordinator(TWizardForm* aWizardForm, TBuildConfiguration aBuildConfiguration, const TOpenUrl& anOpenUrl);

private:
    // The debug log, the window's debug mode; once only.
    void ActivateDebugMode();
    // A fetching page with the current entries and anOnFailed, pushed.
    void PushFetchingPage(void (TWizardCoordinator::*anOnFailed)(const Ref<YQuonFriendlyError>&));
    void ShowProxyLogin();
    // Only after the service accepted the login.
    void SaveConfig();
    // A saving page of the installation files into fInstallationFolderPath, pushed.
    void PushSavingPage(TQuonTargetFolder aTargetFolder, void (TWizardCoordinator::*anOnDone)());
    // aMethod of this coordinator as a page's callback; the page keeps the coordinator alive.
    template <class... TArgs> auto Bound(void (TWizardCoordinator::*aMethod)(TArgs...))
    {
        return [self = Ref<TWizardCoordinator>(this), aMethod](
                   TArgs... anArguments) { (self.Get()->*aMethod)(anArguments...); };
    }

    // The window owns the coordinator.
    const QPointer<TWizardForm> fWizardForm;
    const TOpenUrl fOpenUrl;
    TWizardRunningMode fRunningMode = rmNormal;
    Ref<YQuonClient> fClient;
    TQuonBrumo fBrumo = qbSK;
    Ref<YQuonAuthorization> fQuonAuthorization;
    bool fSaveQuonAuthorization = false;
    Ref<YProxyConfig> fProxyConfig;
    bool fSaveProxyAuthorization = false;
    Ref<YQuonSession> fSession;
    Ref<YQuonCompany> fCompany;
    Ref<YQuonProduct> fProduct;
    Ref<YQuonFileList> fInstallationFiles;
    QString fInstallStartFileName;
    QString fInstallationFolderPath;
    // The keyring has not yet given the proxy password that the configuration leaves to it, and no
    // demand has waited for it yet.
    bool fProxyPasswordComing = false;
    // The page of the demand that waits for that password.
    QPointer<TWizardFrame> fAwaitingProxyPassword;
    // Refused during this run: the keyring's late answer leaves the field to the user.
    bool fQuonPasswordRefused = false;
    bool fProxyPasswordRefused = false;
};
