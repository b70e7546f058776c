// Renders every page and dialog state of the wizard into PNG files of the folder given as the only
// argument, with the real window and coordinator in a data folder of its own.
#include "Dorrik.h"
#include "EnvironmentStart.h"
#include "TMessageDialog.h"
#include "TProxyConfig.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TProxySystemRouting.h"
#include "TQuonAuthorization.h"
#include "TQuonClient.h"
#include "TQuonCompany.h"
#include "TQuonFile.h"
#include "TQuonFileList.h"
#include "TQuonFriendlyError.h"
#include "TQuonProduct.h"
#include "TQuonProductList.h"
#include "TQuonSession.h"
#include "TVellData.h"
#include "TVellStringList.h"
#include "TVellVersion.h"
#include "TWapiConfig.h"
#include "TWizardCoordinator.h"
#include "TWizardDownloadProductFrame.h"
#include "TWizardFetchProductsFrame.h"
#include "TWizardFolderDialog.h"
#include "TWizardForm.h"
#include "TWizardInstallOrSaveFrame.h"
#include "TWizardProductsView.h"
#include "TWizardProxyLoginFrame.h"
#include "TWizardProxyRoutingDialog.h"
#include "TWizardQuonLoginFrame.h"
#include "TWizardSaveFilesFrame.h"
#include "TWizardSelectFolderFrame.h"
#include "TWizardSelectProductFrame.h"
#include "TWizardSpinner.h"
#include "Wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <utility>

namespace {

// Set once by main before the first picture; Save puts its files here.
QString gFolder;

// Grabs aWidget as it is at this moment, so callers bring it into the wanted state first. A file
// that cannot be written is reported on stderr and the run goes on with the next picture; the path
// of each written one goes to stdout.
void Save(QWidget* aWidget, const QString& aName)
{
    const QString path = QDir(gFolder).filePath(aName + QStringLiteral(".png"));
    if (!aWidget->grab().save(path))
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Saves the next modal window under aName, then closes it; aShow opens it.
void SaveModal(const QString& aName, const std::function<void()>& aShow)
{
    // A modal window usually keeps aShow from returning until it is closed, so the picture cannot
    // be taken by code after the call. The timer fires inside the window's own event loop instead,
    // looks every 20 ms for a visible modal window, and takes the picture there.
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // Stopped before saving and closing, so that events handled meanwhile cannot start a
            // second round on the same window.
            timer.stop();
            Save(modal, aName);
            // Ends the window's event loop, which lets aShow return. The references captured by
            // the lambda stay valid, as this function is still waiting in aShow.
            modal->close();
        }
    });
    timer.start();
    // When aShow returns without having opened a modal window, the timer ends with this function
    // and no picture is written.
    aShow();
}

// A working page as the later pages have it: the spinner and one line of text.
class TWorkingFrame : public TWizardFrame
{
public:
    TWorkingFrame()
        : TWizardFrame(QStringLiteral("Sťahovanie zoznamu programov"),
            QStringLiteral("Prebieha komunikácia so systémom Kavrel Company"), fpTransient)
    {
        auto* spinner = new TWizardSpinner(this);
        spinner->move(64, 40);
        auto* label = new QLabel(QStringLiteral("Čakajte, prosím, zoznam programov sa sťahuje..."), this);
        label->move(106, 48);
        // No layout manages the label, so it has to be fitted to its text by hand or the text
        // could be cut off.
        label->adjustSize();
    }
};

// Fixed texts in place of a real failed call, so the error window looks the same on each run,
// whatever the network does.
Ref<YQuonFriendlyError> SampleError()
{
    const Ref<YVellStringList> details = TVellStringList::Create();
    for (const char* line :
        {"Trieda: EWapiConnectError", "URL: https://localhost:8443/sk/installgate/iginfo/StartSession",
            "Chyba: Connection refused", "Proxy: priame pripojenie", "Čas: 0,01 s"})
        details->Add(QString::fromUtf8(line));
    return TQuonFriendlyError::Create(eiCommunicationError,
        QStringLiteral("Nepodarilo sa pripojiť k systému Kavrel Company"),
        QStringLiteral("Skontrolujte pripojenie k internetu a nastavenie pripojenia.<br><br>Ak problém pretrváva, "
                       "kontaktujte <a href=\"https://www.example.sk\">www.example.sk</a>."),
        details);
}

// The login step's pages with their warnings; the window shows the empty login page.
void RenderLoginStep(TWizardForm& aWindow)
{
    // Expects the login page to be the presented one, so this step has to run before another page
    // is opened.
    auto* login = dynamic_cast<TWizardQuonLoginFrame*>(aWindow.PresentedFrame());
    Save(&aWindow, QStringLiteral("login-empty"));
    // The fields are filled one after the other, because each warning needs its own field to be
    // the missing one: with both empty Next warns about the user id, with only the user id filled
    // about the password.
    SaveModal(QStringLiteral("login-warning-user-id"), [&] { aWindow.ButtonNext()->click(); });
    login->UserIdEdit()->setText(QStringLiteral("demo"));
    SaveModal(QStringLiteral("login-warning-password"), [&] { aWindow.ButtonNext()->click(); });
    login->PasswordEdit()->setText(QStringLiteral("demo"));
    login->SaveAuthorizationCheckBox()->setChecked(true);
    Save(&aWindow, QStringLiteral("login-filled"));

    // The call of the fetching page goes nowhere: its results are not wanted here.
    const auto* coordinator = dynamic_cast<const TWizardCoordinator*>(aWindow.Coordinator().Get());
    aWindow.NavigateTo(new TWizardFetchProductsFrame(
        qbSK, TProxyConfig::Create(TProxyDirectRouting::Create(), nullptr), nullptr, coordinator->Client(), {}, {}));
    // Lets the new page handle its pending show and layout events before it is grabbed.
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("fetching"));
    // Each NavigateTo of the steps is undone like this, so that the next page is opened from the
    // same place and the steps do not pile up pages.
    aWindow.NavigateToPreviousFrame();

    aWindow.NavigateTo(new TWizardProxyLoginFrame(nullptr, false, {}, {}));
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("proxy-login"));
    SaveModal(QStringLiteral("proxy-login-warning-user-name"), [&] { aWindow.ButtonNext()->click(); });
    aWindow.NavigateToPreviousFrame();
}

// The connection settings dialog in each routing and with each warning.
void RenderRoutingDialog(TWizardForm& aWindow)
{
    // Goes together with names by index. The custom routing, at index 2, is also what the dialog
    // for the warnings starts from.
    const Ref<YProxyRouting> routings[] = {TProxySystemRouting::Create(), TProxyDirectRouting::Create(),
        TProxyCustomRouting::Create(QStringLiteral("proxy.firma.sk"), 3128)};
    const char* names[] = {"system", "direct", "custom"};
    for (int i = 0; i < 3; ++i) {
        // A dialog takes its routing when it is made, so each picture gets a new one, destroyed at
        // the end of its round.
        TWizardProxyRoutingDialog dialog(routings[i], &aWindow);
        dialog.show();
        QApplication::processEvents();
        Save(&dialog, QStringLiteral("connection-") + QString::fromLatin1(names[i]));
    }
    // The rows go from the host to the port. The last two carry a usable host, so that the warning
    // is about the port and not about the host again.
    const struct {
        const char* Host;
        const char* Port;
        const char* Name;
    } warnings[] = {
        {"", "", "connection-warning-host-empty"},
        {"proxy.firma.sk:3128", "", "connection-warning-host-invalid"},
        {"proxy.firma.sk", "", "connection-warning-port-empty"},
        {"proxy.firma.sk", "80a", "connection-warning-port-invalid"},
    };
    // One dialog serves all rows, which relies on a refused OK leaving it open. It is opened with
    // show(), as exec() would block here before the loop could fill in the fields.
    TWizardProxyRoutingDialog dialog(routings[2], &aWindow);
    dialog.show();
    for (const auto& warning : warnings) {
        dialog.HostEdit()->setText(QString::fromUtf8(warning.Host));
        dialog.PortEdit()->setText(QString::fromUtf8(warning.Port));
        SaveModal(QString::fromLatin1(warning.Name), [&] { dialog.OkButton()->click(); });
    }
}

// The product page with valid and ended subscriptions and with its two messages, with names too long
// for their places, and the page of a company without products.
void RenderProductStep(TWizardForm& aWindow)
{
    // The second and the last product have ended subscriptions, which the message further down
    // needs. The third has no release date, and its name holds <Plus> and &, characters that rich
    // text and shortcut markers treat specially.
    const Ref<YQuonProductList> products = TQuonProductList::Create(TJsonValue::parse(R"([
        {"Name": "Alpha 10", "Version": "10.1.0", "ReleaseDate": "2025-05-20", "LicenseNumber": "DEMO-1010",
         "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true},
        {"Name": "Alpha 9", "Version": "9.4.12", "ReleaseDate": "2023-11-08", "LicenseNumber": "DEMO-0904",
         "SubscriptionEndDate": "2024-06-30", "SubscriptionValid": false},
        {"Name": "Kavrel L/D + Doplnky <Plus> & účtovníctvo pre stredné firmy", "Version": "5.2.34",
         "ReleaseDate": null, "LicenseNumber": "DEMO-0534", "SubscriptionEndDate": "2030-12-31",
         "SubscriptionValid": true},
        {"Name": "Beta Server", "Version": "3.0.1", "ReleaseDate": "2025-04-10", "LicenseNumber": "UEP-0301",
         "SubscriptionEndDate": "2027-03-31", "SubscriptionValid": true},
        {"Name": "Gama Účtovníctvo", "Version": "2.0", "ReleaseDate": "2024-02-01", "LicenseNumber": "DEMO-0200",
         "SubscriptionEndDate": "2025-01-31", "SubscriptionValid": false}
    ])"));
    auto* page = new TWizardSelectProductFrame(
        TQuonCompany::Create(TJsonValue::parse(R"({"Name": "Ukážková firma & syn, s.r.o.", "IC": "12345678"})")),
        products, {});
    aWindow.NavigateTo(page);
    QApplication::processEvents();
    // Has to come before the first setCurrentIndex, as it needs a page with nothing selected.
    SaveModal(QStringLiteral("products-message-no-selection"), [&] { aWindow.ButtonNext()->click(); });
    TWizardProductsView* view = page->ProductsView();
    // The last of five products is row 4, whose SubscriptionValid is false. This relies on the
    // model keeping the order of the list.
    view->setCurrentIndex(view->model()->index(products->Count() - 1, 0));
    SaveModal(QStringLiteral("products-message-subscription-ended"), [&] { aWindow.ButtonNext()->click(); });
    view->setCurrentIndex(view->model()->index(1, 0));
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("products"));
    aWindow.NavigateToPreviousFrame();

    // Adjacent raw literals are joined into one JSON text; the quotes and parentheses between them
    // are not part of it, so the long name runs on unbroken.
    aWindow.NavigateTo(new TWizardSelectProductFrame(
        TQuonCompany::Create(TJsonValue::parse(
            R"({"Name": "Stredoslovenská účtovnícka a poradenská spoločnosť pre malé a stredné podniky, a.s.",)"
            R"( "IC": "87654321"})")),
        TQuonProductList::Create(TJsonValue::parse(R"([{"Name": "Kavrel L/D + Doplnky pre účtovníctvo, mzdy, )"
            R"(personalistiku, majetok a skladové hospodárstvo stredných a veľkých firiem", "Version": "5.2.34",)"
            R"( "ReleaseDate": "2025-05-20", "LicenseNumber": "DEMO-0534", "SubscriptionEndDate": "2030-12-31",)"
            R"( "SubscriptionValid": true}])")),
        {}));
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("products-long-names"));
    aWindow.NavigateToPreviousFrame();

    aWindow.NavigateTo(new TWizardSelectProductFrame(
        TQuonCompany::Create(TJsonValue::parse(R"({"Name": "Prázdna firma, a.s.", "IC": "87654321"})")),
        TQuonProductList::Create(TJsonValue::array()), {}));
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("products-empty"));
    aWindow.NavigateToPreviousFrame();
}

// The download page while the service prepares, at about half of the download, with the speed and the
// time left of a long download, and in the pause after a broken connection. The session points nowhere and the
// preparation is canceled at once, so the downloading state is shown by hand.
void RenderDownloadStep(TWizardForm& aWindow)
{
    // The top-level domain .invalid is reserved and never resolves, so no service can be reached
    // even if a call gets under way.
    const Ref<YQuonSession> session = TQuonSession::Create(qbSK, QStringLiteral("https://localhost.invalid/api/"),
        TQuonClient::Create(TVellVersion::Create(1, 1, 0, 648), clSK), TWapiConfig::Create());
    // The page's clock in milliseconds, moved by hand: the speed and the time left then depend on
    // the numbers below and not on how fast the program runs.
    qint64 now = 0;
    auto* page = new TWizardDownloadProductFrame(
        TQuonProduct::Create(QStringLiteral("Alpha 10"), TVellVersion::Create(10, 1, 0, 0), Opt<QDate>(),
            QStringLiteral("DEMO-1010"), QDate(2030, 12, 31), true),
        TQuonAuthorization::Create(QStringLiteral("demo"), QStringLiteral("demo")), session, {}, {},
        [&now] { return now; });
    aWindow.NavigateTo(page);
    // Canceled before processEvents, so that the event loop has no chance to deliver an outcome of
    // the preparation first.
    page->Canceled();
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("download-preparing"));

    // The names here and in the loop must match the object names set by the page: findChild
    // returns nullptr for a name it does not find, so a widget renamed there has to be renamed
    // here too.
    page->findChild<TWizardSpinner*>(QStringLiteral("SpinnerImage"))->hide();
    for (const char* name : {"FileNameLabel", "ProgressLabel", "ProgressBar"})
        page->findChild<QWidget*>(QString::fromLatin1(name))->show();
    // The size comes first, then the bytes received: 26738688 of 52428800 is 51 percent.
    page->Progress(QStringLiteral("data1.cab"), 52'428'800, 26'738'688);
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("download-half"));
    // Four seconds later at 1.2 MB/s, of a large download: hours left, the longest caption.
    now = 4000;
    // The 4800000 bytes more in 4 seconds make 1.2 MB/s. The remaining 8857350200 bytes would take
    // about 7381 seconds at that speed, a little over two hours.
    page->Progress(QStringLiteral("data1.cab"), 8'888'888'888, 26'738'688 + 4'800'000);
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("download-time-left"));
    page->Retrying(2, rrConnectionBroke);
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("download-retrying"));
    page->Retrying(3, rrWrongSize);
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("download-retrying-wrong-size"));
    // The page's clock refers to the local variable now, so the page is left before this function
    // returns.
    aWindow.NavigateToPreviousFrame();
}

// The install-or-save page with each option, the folder page with each option, its warnings and its
// folder dialog with the dialog's warnings, and the saving page. aDesktop holds a folder with a file
// and an empty one.
void RenderLastSteps(TWizardForm& aWindow, const QString& aDesktop)
{
    auto* choice = new TWizardInstallOrSaveFrame({});
    aWindow.NavigateTo(choice);
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("install-or-save"));
    // click() runs the connected slots before it returns, and grab() paints the window anew, so
    // the picture shows the second option without processing events in between.
    choice->SaveRadioButton()->click();
    Save(&aWindow, QStringLiteral("install-or-save-save"));

    const Ref<YQuonProduct> product = TQuonProduct::Create(QStringLiteral("Kavrel L/D + Doplnky"),
        TVellVersion::Create(5, 2, 34, 0), Opt<QDate>(), QStringLiteral("DEMO-0534"), QDate(2030, 12, 31), true);
    auto* folderPage = new TWizardSelectFolderFrame(product, {});
    aWindow.NavigateTo(folderPage);
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("folder-desktop"));
    folderPage->CustomFolderRadioButton()->click();
    // Takes the focus to the Next button, so that the empty folder field does not have it in the
    // picture.
    aWindow.ButtonNext()->setFocus();
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("folder-custom-cue"));
    // The same button gives both warnings: first for the empty field, then for "Inštalácie", which
    // is a bare name and not a full path.
    SaveModal(QStringLiteral("folder-warning-empty"), [&] { aWindow.ButtonNext()->click(); });
    folderPage->CustomFolderEdit()->setText(QStringLiteral("Inštalácie"));
    SaveModal(QStringLiteral("folder-warning-not-complete"), [&] { aWindow.ButtonNext()->click(); });
    // aDesktop ends with a slash, so the rest of the path is appended directly.
    folderPage->CustomFolderEdit()->setText(aDesktop + QStringLiteral("Inštalácie/Kavrel-LD 5.02.034"));
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("folder-custom"));

    SaveModal(QStringLiteral("folder-dialog"), [&] { folderPage->CustomFolderSelectButton()->click(); });
    // A new dialog for each: the dialog takes a selected file into its field only until it is active.
    for (const auto& [chosen, name] : {std::pair{"Inštalácie", "folder-dialog-warning-not-empty"},
             std::pair{"poznámky.txt", "folder-dialog-warning-unusable"}}) {
        TWizardFolderDialog dialog(folderPage);
        dialog.show();
        // Both names come from MakeDesktop: "Inštalácie" is a folder with a file in it, and
        // "poznámky.txt" is a file where a folder is wanted.
        dialog.selectFile(aDesktop + QString::fromUtf8(chosen));
        // The dialog was opened with show(), so accept() can be called from here, and the modal
        // window that SaveModal waits for is the warning it brings up.
        SaveModal(QString::fromLatin1(name), [&] { dialog.accept(); });
    }

    const Ref<YQuonFileList> files = TQuonFileList::Create();
    files->Add(TQuonFile::Create(QStringLiteral("Setup.exe"), TVellData::CopiedFrom(QByteArray("MZ"))));
    auto* saving = new TWizardSaveFilesFrame(files, aDesktop + QStringLiteral("Kavrel-LD 5.02.034"), tfChosen, {}, {});
    aWindow.NavigateTo(saving);
    // As on the download page, the work is canceled before events are processed, so that its
    // outcome does not get ahead of the picture.
    saving->Canceled();
    QApplication::processEvents();
    Save(&aWindow, QStringLiteral("saving"));
    // Three pages were opened on top of each other in this step, so three steps back are needed:
    // from saving, from the folder page and from the choice.
    aWindow.NavigateToPreviousFrame();
    aWindow.NavigateToPreviousFrame();
    aWindow.NavigateToPreviousFrame();
}

// A desktop of the program's own: a folder with a file in it, an empty folder and a file.
QString MakeDesktop(const QString& aHome)
{
    // The slash at the end is part of the result, as the callers append names to it directly.
    const QString desktop = aHome + QStringLiteral("/Desktop/");
    for (const char* folder : {"Inštalácie", "Nový priečinok"})
        QDir().mkpath(desktop + QString::fromUtf8(folder));
    // Comes after the folders, since opening a file does not make the folder it lies in. Opening
    // for writing is enough to create an empty file, and only its presence matters.
    for (const char* file : {"Inštalácie/Alpha 10.01.000.zip", "poznámky.txt"}) {
        QFile created(desktop + QString::fromUtf8(file));
        created.open(QIODevice::WriteOnly);
    }
    return desktop;
}

// Takes one window through all steps. The login step comes first, as it works on the page the
// window starts with; each later step opens its own pages and goes back from them. MakeDesktop
// runs just before the last step, whose folder dialogs use its files.
void Render(const QString& aHome)
{
    TWizardForm window([](TWizardForm* aForm) { return TWizardCoordinator::Create(aForm, bcRelease); });
    window.show();
    QApplication::processEvents();
    Save(&window, QStringLiteral("window"));
    RenderLoginStep(window);
    RenderRoutingDialog(window);
    RenderProductStep(window);
    RenderDownloadStep(window);
    RenderLastSteps(window, MakeDesktop(aHome));

    window.NavigateTo(new TWorkingFrame());
    QApplication::processEvents();
    Save(&window, QStringLiteral("window-working"));
    window.NavigateToPreviousFrame();

    // The first call has to return without a modal window, as nothing here would close one. The
    // second call finds the mode already requested, and the message it then shows is saved.
    window.Coordinator()->UserRequiresDebugMode();
    SaveModal(QStringLiteral("message-debug-mode-active"), [&] { window.Coordinator()->UserRequiresDebugMode(); });

    SaveModal(QStringLiteral("message-titled-information"), [] {
        ShowTitledMessage(mtInformation,
            QStringLiteral("Nie je vybraný žiadny program|Musíte označiť program ktorý chcete stiahnuť."));
    });
    SaveModal(QStringLiteral("message-edit-warning"),
        [&] { ShowEditWarning(&window, QStringLiteral("Vyplňte, prosím, <b>ID používateľa</b>.")); });
    SaveModal(QStringLiteral("message-friendly-error"), [] { ShowFriendlyError(SampleError()); });
    SaveModal(QStringLiteral("message-install-not-started"), [] {
        ShowInstallNotStarted(QStringLiteral("/home/jano/Stiahnuté/Kavrel-LD 5.02.034"), QStringLiteral("Setup.exe"));
    });
    SaveModal(QStringLiteral("message-config-not-saved"), [] {
        ShowConfigNotSaved(QStringLiteral("/home/jano/.local/share/Kavrel/Dorrik/SK/1.01/Config.json"),
            QStringLiteral("Nedostatočné oprávnenia"));
    });
    SaveModal(QStringLiteral("message-long-error"), [] {
        TheMessageDialog().Execute(QStringLiteral("Súbor sa nepodarilo uložiť, pretože priečinok nie je prázdny "
                                                  "alebo k nemu nemáte prístup. ")
                                       .repeated(3),
            mtError, {mbOK}, 0);
    });
    SaveModal(QStringLiteral("message-confirmation-buttons"), [] {
        TheMessageDialog().Execute(QStringLiteral("Prepísať existujúce súbory?"), mtConfirmation,
            {mbYes, mbNo, mbYesToAll, mbNoToAll, mbCancel}, 0);
    });
    SaveModal(QStringLiteral("message-exception"), [] {
        ShowEscapedException(EException(QStringLiteral("Neočakávaná chyba v programe.")));
        // SaveModal's timer lives only until this lambda returns, so the events are processed in
        // here: a window that opens only from the event loop is caught as well.
        QApplication::processEvents();
    });
    window.close();
}

} // namespace

int main(int argc, char** argv)
{
    // No desktop service is wanted, and none is started: without a session bus address, the bus
    // library would launch a bus of its own on an X display, whose memory it never frees.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zbernik-screenshots-bus");
    PrepareProcess();
    QApplication application(argc, argv);
    // Checked after QApplication was made, which removes the options it knows from argc and argv.
    // With "-platform offscreen FOLDER" argc falls from 4 to 2, and the folder is argv[1].
    if (argc != 2) {
        std::fprintf(stderr, "usage: zbernik-screenshots FOLDER\n");
        return 1;
    }
    gFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(gFolder);
    // The look and the data folder of the program, but nothing of the user's: a home, desktop and
    // configuration of its own.
    QTemporaryDir dataHome;
    // These variables have to be set before Render creates the window and its coordinator, as
    // QStandardPaths reads them whenever a location is asked for. dataHome must outlive Render,
    // because its destructor removes the folder with all that was written to it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dataHome.filePath(QStringLiteral("config"))));
    qputenv("HOME", QFile::encodeName(dataHome.filePath(QStringLiteral("home"))));
    // Fusion is built into Qt and looks the same on each desktop, so the pictures do not take on
    // the user's theme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(UiFont());
    // Lives in main because the application does not take ownership of an installed translator,
    // which has to exist as long as texts are looked up.
    QTranslator qtTranslator;
    InstallQtTranslation(qtTranslator);
    UseSlovakFormats();
    // The same folder as HOME above, so the Desktop that MakeDesktop fills is the one in the
    // program's own home.
    Render(dataHome.filePath(QStringLiteral("home")));
    return 0;
}
