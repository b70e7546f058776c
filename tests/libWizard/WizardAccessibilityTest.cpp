// The wizard as a screen reader reads it through Qt's accessibility interfaces: the window, the
// controls of each page with their names, descriptions, states and values, and nothing of the pages
// below the top page.
#include "EnvironmentStart.h"
#include "TClickableLabel.h"
#include "TQuonAuthorization.h"
#include "TQuonClient.h"
#include "TQuonCompany.h"
#include "TQuonProduct.h"
#include "TQuonProductList.h"
#include "TQuonSession.h"
#include "TVellVersion.h"
#include "TWapiConfig.h"
#include "TWizardDownloadProductFrame.h"
#include "TWizardInstallOrSaveFrame.h"
#include "TWizardPageTest.h"
#include "TWizardProductsView.h"
#include "TWizardQuonLoginFrame.h"
#include "TWizardSelectFolderFrame.h"
#include "TWizardSelectProductFrame.h"
#include "TestAccessibility.h"
#include "TestHome.h"
#include "TestUrlRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace {

using ::testing::Contains;
using ::testing::Not;

const QString kPassword = QStringLiteral("tajne-heslo");

Ref<YQuonProduct> Product(const QString& aName, const QString& aLicenseNumber, bool aValid)
{
    return TQuonProduct::Create(aName, TVellVersion::Create(5, 1, 3, 7), Opt<QDate>(QDate(2025, 5, 20)), aLicenseNumber,
        aValid ? QDate(2030, 12, 31) : QDate(2024, 6, 30), aValid);
}

Ref<YQuonProductList> Products()
{
    const Ref<YQuonProductList> list = TQuonProductList::Create(TJsonValue::array());
    list->Add(Product(QStringLiteral("Alpha 10"), QStringLiteral("DEMO-1010"), true));
    list->Add(Product(QStringLiteral("Beta 3"), QStringLiteral("DEMO-0300"), false));
    return list;
}

// Roles of the objects a user works with, each of which needs a name.
bool IsControl(QAccessible::Role aRole)
{
    static const QAccessible::Role roles[]
        = {QAccessible::Window, QAccessible::PushButton, QAccessible::CheckBox, QAccessible::RadioButton,
            QAccessible::EditableText, QAccessible::ComboBox, QAccessible::List, QAccessible::ListItem,
            QAccessible::ProgressBar, QAccessible::Link, QAccessible::Animation, QAccessible::Graphic};
    return std::find(std::begin(roles), std::end(roles), aRole) != std::end(roles);
}

TAccessibleEntry Entry(QAccessible::Role aRole, const char* aName, const char* aDescription = "",
    const char* aStates = "", const char* aValue = "")
{
    return {aRole, QString::fromUtf8(aName), QString::fromUtf8(aDescription), QString::fromUtf8(aStates),
        QString::fromUtf8(aValue)};
}

class WizardAccessibilityTest : public TWizardPageTest
{
protected:
    // The dates as the program writes them once it has started.
    void SetUp() override { SetShortDateFormat(QStringLiteral("d.M.yyyy")); }

    TWizardForm& Form() { return fWizard.Form(); }

    // The login page with a typed password shown in clear text.
    TWizardQuonLoginFrame* PushLogin()
    {
        auto* login = new TWizardQuonLoginFrame(qbSK, TQuonAuthorization::Create(QStringLiteral("demo"), kPassword),
            false, [this] { ++fConnectionSetups; }, {});
        Form().NavigateTo(login);
        login->ShowPasswordCheckBox()->setChecked(true);
        return login;
    }

    // The download page, its preparation canceled at once; the session points nowhere.
    TWizardDownloadProductFrame* PushDownload()
    {
        const Ref<YQuonSession> session = TQuonSession::Create(qbSK, QStringLiteral("https://localhost.invalid/api/"),
            TQuonClient::Create(TVellVersion::Create(1, 1, 0, 648), clSK), TWapiConfig::Create());
        auto* page
            = new TWizardDownloadProductFrame(Product(QStringLiteral("Alpha 10"), QStringLiteral("DEMO-1010"), true),
                TQuonAuthorization::Create(QStringLiteral("demo"), QStringLiteral("demo")), session, {}, {});
        Form().NavigateTo(page);
        page->Canceled();
        return page;
    }

    // Every showing control of the window has a name.
    static void ExpectNamedControls(const QList<TAccessibleEntry>& aShowing)
    {
        for (const TAccessibleEntry& entry : aShowing)
            EXPECT_FALSE(IsControl(entry.Role) && entry.Name.isEmpty()) << ::testing::PrintToString(entry);
    }

    // None of the showing objects is one of anEarlierPage's (taken as they are now), nor holds the password.
    static void ExpectNothingOf(QWidget* anEarlierPage, const QList<TAccessibleEntry>& aShowing)
    {
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(anEarlierPage)->state().invisible);
        for (const TAccessibleEntry& entry : WholeAccessibleTree(anEarlierPage)) {
            if (!entry.Name.isEmpty() || !entry.Value.isEmpty()) {
                EXPECT_THAT(aShowing, Not(Contains(entry)));
            }
        }
        for (const TAccessibleEntry& entry : aShowing)
            for (const QString& text : {entry.Name, entry.Description, entry.Value})
                EXPECT_FALSE(text.contains(kPassword)) << ::testing::PrintToString(entry);
    }

    TTestHome fHome;
    // How often the login page's link was followed.
    int fConnectionSetups = 0;
};

} // namespace

// The pages in the order of the flow, each pushed over the one before: the objects a screen reader
// finds on each, and nothing of the page below.
TEST_F(WizardAccessibilityTest, EachPageShowsItsOwnNamedControlsAndNothingOfThePagesBelow)
{
    const struct {
        const char* Page;
        std::function<QWidget*()> Push;
        QList<TAccessibleEntry> Expected;
    } pages[] = {
        {"login", [this]() -> QWidget* { return PushLogin(); },
            {
                Entry(QAccessible::Window, "Zbernik"),
                Entry(QAccessible::Link, "Web Kavrel Company", "Otvoriť web Kavrel Company"),
                Entry(QAccessible::Link, "Nastavenie pripojenia"),
                Entry(QAccessible::EditableText, "ID používateľa", "", "", "demo"),
                // The password in clear text while the user has asked to see it.
                Entry(QAccessible::EditableText, "Heslo", "", "", "tajne-heslo"),
                Entry(QAccessible::CheckBox, "Uložiť prihlasovacie údaje"),
                Entry(QAccessible::CheckBox, "Zobraziť heslo", "", "checked"),
                Entry(QAccessible::PushButton, "< Späť", "", "disabled"),
                Entry(QAccessible::PushButton, "Ďalej >"),
                Entry(QAccessible::PushButton, "Storno"),
            }},
        {"products",
            [this]() -> QWidget* {
                auto* page = new TWizardSelectProductFrame(
                    TQuonCompany::Create(TJsonValue::parse(R"({"Name":"Firma","IC":"12345678"})")), Products(), {});
                Form().NavigateTo(page);
                page->ProductsView()->setCurrentIndex(page->ProductsView()->model()->index(0, 0));
                return page;
            },
            {
                // Qt gives the list its name as its value too.
                Entry(QAccessible::List, "Zoznam programov", "", "", "Zoznam programov"),
                Entry(QAccessible::ListItem,
                    "Alpha 10, 5.01.003, 20.5.2025, predplatné do 31.12.2030 licencie DEMO-1010", "", "selected"),
                Entry(QAccessible::ListItem,
                    "Beta 3, 5.01.003, 20.5.2025, predplatné skončilo 30.6.2024 licencie DEMO-0300"),
                Entry(QAccessible::PushButton, "< Späť"),
            }},
        {"install or save",
            [this]() -> QWidget* {
                PushDownload();
                auto* page = new TWizardInstallOrSaveFrame({});
                Form().NavigateTo(page);
                return page;
            },
            {
                Entry(QAccessible::RadioButton, "Inštalovať program",
                    "Vyberte, ak chcete teraz nainštalovať program na tento počítač.", "checked"),
                Entry(QAccessible::RadioButton, "Uložiť inštaláciu programu ",
                    "Zvoľte, ak chcete uložiť inštalačné súbory programu do priečinka, odkiaľ môžete inštaláciu neskôr "
                    "spustiť (napr. na inom počítači)."),
                Entry(QAccessible::PushButton, "Inštalovať"),
            }},
        {"folder",
            [this]() -> QWidget* {
                auto* page = new TWizardSelectFolderFrame(
                    Product(QStringLiteral("Alpha 10"), QStringLiteral("DEMO-1010"), true), {});
                Form().NavigateTo(page);
                return page;
            },
            {
                Entry(QAccessible::RadioButton, "Uložiť na plochu",
                    "Zvoľte, pre uloženie inštalačných súborov do nasledujúceho priečinka na ploche: Alpha 10 5.01.003",
                    "checked"),
                Entry(QAccessible::RadioButton, "Uložiť do vlastného umiestnenia",
                    "Zvoľte, pre uloženie inštalačných súborov do nasledujúceho priečinka:"),
                Entry(QAccessible::EditableText, "Priečinok na uloženie inštalačných súborov", "", "disabled"),
                Entry(QAccessible::PushButton, "Vybrať", "", "disabled"),
                Entry(QAccessible::PushButton, "Uložiť"),
            }},
    };
    QWidget* earlier = nullptr;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Page);
        QWidget* top = page.Push();
        const QList<TAccessibleEntry> showing = ShowingAccessibleTree(&Form());
        for (const TAccessibleEntry& expected : page.Expected)
            EXPECT_THAT(showing, Contains(expected));
        ExpectNamedControls(showing);
        if (earlier)
            ExpectNothingOf(earlier, showing);
        earlier = top;
    }
}

// Back brings the page below into the tree again, with what it holds.
TEST_F(WizardAccessibilityTest, BackShowsThePageBelowAgain)
{
    TWizardQuonLoginFrame* login = PushLogin();
    Form().NavigateTo(new TWizardInstallOrSaveFrame({}));
    ASSERT_TRUE(QAccessible::queryAccessibleInterface(login)->state().invisible);
    Form().NavigateToPreviousFrame();
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(login)->state().invisible);
    EXPECT_THAT(
        ShowingAccessibleTree(&Form()), Contains(Entry(QAccessible::EditableText, "Heslo", "", "", "tajne-heslo")));
}

// The download page: the spinner is busy while the service prepares; then the bar is named by the
// caption above it, which also tells a pause after a broken connection, and gives its value.
TEST_F(WizardAccessibilityTest, WorkingPageTellsItsSpinnerAndItsBar)
{
    TWizardQuonLoginFrame* login = PushLogin();
    TWizardDownloadProductFrame* page = PushDownload();
    const TAccessibleEntry spinner = Entry(QAccessible::Animation, "Prebieha spracovanie", "", "busy");
    const QList<TAccessibleEntry> preparing = ShowingAccessibleTree(&Form());
    EXPECT_THAT(preparing, Contains(spinner));
    EXPECT_THAT(preparing, Not(Contains(::testing::Field(&TAccessibleEntry::Role, QAccessible::ProgressBar))));
    ExpectNamedControls(preparing);
    ExpectNothingOf(login, preparing);

    page->findChild<QWidget*>(QStringLiteral("SpinnerImage"))->hide();
    for (const char* name : {"FileNameLabel", "ProgressLabel", "ProgressBar"})
        page->findChild<QWidget*>(QString::fromLatin1(name))->show();
    const struct {
        std::function<void()> Report;
        TAccessibleEntry Bar;
    } steps[] = {
        {[page] { page->Progress(QStringLiteral("data1.cab"), 52'428'800, 26'738'688); },
            Entry(QAccessible::ProgressBar, "Sťahovanie súborov...", "", "read-only", "510")},
        {[page] { page->Retrying(2, rrConnectionBroke); },
            Entry(
                QAccessible::ProgressBar, "Spojenie sa prerušilo, skúšam znova (2. pokus)...", "", "read-only", "510")},
        {[page] { page->Progress(QStringLiteral("data1.cab"), 52'428'800, 52'428'800); },
            Entry(QAccessible::ProgressBar, "Sťahovanie súborov...", "", "read-only", "1000")},
    };
    for (const auto& step : steps) {
        step.Report();
        const QList<TAccessibleEntry> downloading = ShowingAccessibleTree(&Form());
        EXPECT_THAT(downloading, Contains(step.Bar));
        ExpectNamedControls(downloading);
        EXPECT_THAT(downloading, Not(Contains(::testing::Field(&TAccessibleEntry::Role, QAccessible::Animation))));
    }
    QAccessibleValueInterface* bar
        = QAccessible::queryAccessibleInterface(page->findChild<QProgressBar*>())->valueInterface();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->minimumValue().toInt(), 0);
    EXPECT_EQ(bar->maximumValue().toInt(), 1000);
}

// The links are pressed like a click: the logo opens the maker's web site, the link of the button
// strip the page's connection settings.
TEST_F(WizardAccessibilityTest, LinksArePressedByTheirAction)
{
    PushLogin();
    TTestUrlRecorder opened({QStringLiteral("https")});
    QAccessibleActionInterface* logo = QAccessible::queryAccessibleInterface(Form().LogoImage())->actionInterface();
    ASSERT_TRUE(logo);
    EXPECT_THAT(logo->actionNames(), Contains(QAccessibleActionInterface::pressAction()));
    logo->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(opened.Opened().size(), 1);
    EXPECT_EQ(opened.Opened().first().scheme(), QStringLiteral("https"));

    QAccessibleActionInterface* link = QAccessible::queryAccessibleInterface(Form().LinkLabel())->actionInterface();
    ASSERT_TRUE(link);
    link->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fConnectionSetups, 1);
}
