#include "TWizardForm.h"
#include "EException.h"
#include "Quon.h"
#include "TClickableLabel.h"
#include "TDorrik.h"
#include "TQuonTask.h"
#include "TVellObject.h"
#include "TWizardLogo.h"
#include "TestSupport.h"
#include "TestUrlRecorder.h"
#include "TestWizard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>

namespace {

// What happened to the test pages, in order: "name:Presented", "name:Canceled", ...
using TEvents = std::shared_ptr<QStringList>;

class TTestFrame : public TWizardFrame
{
public:
    TTestFrame(const QString& aName, TWizardFramePersistence aPersistence, const TEvents& anEvents,
        const QString& aLinkCaption = {}, const QString& aNextCaption = {})
        : TWizardFrame(
            aName + QStringLiteral(" title"), aName + QStringLiteral(" sub"), aPersistence, aLinkCaption, aNextCaption)
        , fName(aName)
        , fEvents(anEvents)
    {
        setObjectName(aName);
        fEdit = new QLineEdit(this);
        fEdit->setObjectName(aName + QStringLiteral("Edit"));
        fButton = new QPushButton(QStringLiteral("Vybrať"), this);
        fButton->setObjectName(aName + QStringLiteral("Button"));
        fButton->move(0, 40);
        QObject::connect(fButton, &QPushButton::clicked, [this] { Add(QStringLiteral("Button")); });
    }

    void Presented() override { Add(QStringLiteral("Presented")); }
    QWidget* FocusTarget() override { return fFocusEdit ? fEdit : TWizardFrame::FocusTarget(); }
    void Canceled() override
    {
        Add(QStringLiteral("Canceled"));
        if (fTask)
            fTask->Cancel();
    }
    Ref<YQuonTask> CurrentTask() const override { return fTask; }
    void ButtonNextClick() override { Add(QStringLiteral("Next")); }
    void LinkClick() override { Add(QStringLiteral("Link")); }
    void ActivateDebugMode() override { Add(QStringLiteral("ActivateDebugMode")); }

    QLineEdit* fEdit;
    QPushButton* fButton;
    // The page names its edit as its focus target, else the default.
    bool fFocusEdit = false;
    // The page's operation, nil for none.
    Ref<YQuonInternalTask> fTask;

private:
    void Add(const QString& anEvent) { fEvents->append(fName + u':' + anEvent); }

    const QString fName;
    const TEvents fEvents;
};

class TOtherFrame : public TTestFrame
{
public:
    using TTestFrame::TTestFrame;
};

// An operation whose background work runs until aFinish is released once.
Ref<YQuonInternalTask> RunningWork(const std::shared_ptr<QSemaphore>& aFinish)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("Work"));
    task->RunInBackground(nullptr, [aFinish] { aFinish->acquire(); });
    return task;
}

// Records the window's calls; pushes nothing.
class TTestCoordinator : public TVellObject, public virtual YWizardCoordinator
{
    VELL_CLASS(TTestCoordinator)

public:
    static Ref<TTestCoordinator> Create(const TEvents& anEvents) { return Adopt(new TTestCoordinator(anEvents)); }
    void Start() override { fEvents->append(QStringLiteral("Start")); }
    void UserRequiresDebugMode() override { fEvents->append(QStringLiteral("Ctrl+D")); }
    void UserRequiresDisplayLog() override { fEvents->append(QStringLiteral("Ctrl+L")); }

private:
    explicit TTestCoordinator(const TEvents& anEvents)
        : fEvents(anEvents)
    { }
    const TEvents fEvents;
};

class TWizardFormTest : public ::testing::Test
{
protected:
    TWizardFormTest()
        : fEvents(std::make_shared<QStringList>())
        , fWizard(
              [events = fEvents](TWizardForm*) { return Ref<YWizardCoordinator>(TTestCoordinator::Create(events)); })
    { }

    TTestFrame* Push(const QString& aName, TWizardFramePersistence aPersistence, const QString& aLink = {},
        const QString& aNext = {})
    {
        auto* frame = new TTestFrame(aName, aPersistence, fEvents, aLink, aNext);
        Form().NavigateTo(frame);
        return frame;
    }
    TWizardForm& Form() { return fWizard.Form(); }
    QStringList Names()
    {
        QStringList names;
        for (const TWizardFrame* frame : Form().Frames())
            names.append(frame->MainTitle().section(u' ', 0, 0));
        return names;
    }
    // The strips as the user sees them.
    QString Strips()
    {
        return QStringList({Form().MainTitleLabel()->text(), Form().SubTitleLabel()->text(), Form().LinkLabel()->text(),
                               Form().ButtonNext()->text(),
                               Form().ButtonBack()->isEnabled() ? QStringLiteral("back") : QStringLiteral("-"),
                               Form().ButtonNext()->isEnabled() ? QStringLiteral("next") : QStringLiteral("-")})
            .join(u'|');
    }

    TEvents fEvents;
    TTestWizard fWizard;
};

} // namespace

TEST_F(TWizardFormTest, IsTheFixedWindowWithItsStripsAndStartsTheCoordinatorWhenShown)
{
    EXPECT_EQ(*fEvents, QStringList({"Start"}));
    EXPECT_EQ(Form().size(), QSize(570, 464));
    EXPECT_EQ(Form().minimumSize(), Form().maximumSize());
    EXPECT_FALSE(Form().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Zbernik"));
    EXPECT_EQ(Form().ButtonBack()->text(), QStringLiteral("< &Späť"));
    EXPECT_EQ(Form().ButtonCancel()->text(), QStringLiteral("&Storno"));
    EXPECT_EQ(Form().LogoImage()->toolTip(), QStringLiteral("Otvoriť web Kavrel Company"));
    EXPECT_EQ(Strips(), QStringLiteral("|||&Ďalej >|-|-"));
}

// On a screen of a higher scale the logo is drawn in the screen's own pixels, as sharp as its painting
// there, not a picture of 56 × 35 blown up; its place and size stay those of the scale of 100 %.
TEST_F(TWizardFormTest, LogoIsDrawnInThePixelsOfTheScreensScale)
{
    EXPECT_EQ(Form().LogoImage()->geometry(), QRect(496, 14, 56, 35));
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const auto blankImage = [ratio] {
            QImage image(QSize(56, 35) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            return image;
        };
        QImage shown = blankImage();
        Form().LogoImage()->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage painted = blankImage();
        {
            QPainter painter(&painted);
            TWizardLogo::Paint(painter);
        }
        EXPECT_EQ(shown, painted);
    }
}

TEST_F(TWizardFormTest, StripsFollowTheTopPage)
{
    TTestFrame* login = Push("login", fpPersistent, "Nastavenie pripojenia", "&Prihlásiť");
    EXPECT_EQ(Strips(), QStringLiteral("login title|login sub|Nastavenie pripojenia|&Prihlásiť|-|next"));

    // A transient page: Back, no Next, the Next caption as it was.
    TTestFrame* fetch = Push("fetch", fpTransient);
    EXPECT_EQ(Strips(), QStringLiteral("fetch title|fetch sub||&Prihlásiť|back|-"));
    fetch->SetButtonNextEnabled(true);
    EXPECT_FALSE(Form().ButtonNext()->isEnabled());
    EXPECT_FALSE(login->isEnabled());

    // Back cancels the transient page and brings the login page back, enabled, with its own strips.
    Form().ButtonBack()->click();
    EXPECT_EQ(Names(), QStringList({"login"}));
    EXPECT_TRUE(login->isEnabled());
    EXPECT_EQ(Strips(), QStringLiteral("login title|login sub|Nastavenie pripojenia|&Prihlásiť|-|next"));

    // A page's setters reach the strips at once.
    login->SetButtonNextEnabled(false);
    EXPECT_FALSE(Form().ButtonNext()->isEnabled());
    login->SetButtonNextCaption(QStringLiteral("&Inštalovať"));
    login->SetLinkCaption(QString());
    EXPECT_EQ(Strips(), QStringLiteral("login title|login sub||&Inštalovať|-|-"));
    EXPECT_EQ(*fEvents, QStringList({"Start", "login:Presented", "fetch:Presented", "fetch:Canceled"}));
}

TEST_F(TWizardFormTest, PersistentPageStaysDisabledUnderANewPageAndComesBackWithItsStrips)
{
    TTestFrame* products = Push("products", fpPersistent, QString(), "&Stiahnuť");
    Push("choice", fpPersistent, "Pomoc");
    EXPECT_FALSE(products->isEnabled());
    EXPECT_EQ(Strips(), QStringLiteral("choice title|choice sub|Pomoc|&Ďalej >|back|next"));

    EXPECT_EQ(Form().NavigateToPreviousFrame(), products);
    EXPECT_TRUE(products->isEnabled());
    EXPECT_EQ(Strips(), QStringLiteral("products title|products sub||&Stiahnuť|-|next"));
}

TEST_F(TWizardFormTest, TransientPageUnderANewPageGoesOnceTheLoopHasRunWithoutCanceled)
{
    Push("login", fpPersistent);
    const QPointer<TTestFrame> fetch = Push("fetch", fpTransient);
    Push("products", fpPersistent);
    // Until the removal task has run, the page still lies in the stack.
    EXPECT_EQ(Names(), QStringList({"login", "fetch", "products"}));
    EXPECT_TRUE(RunLoopUntil([&] { return fetch.isNull(); }));
    EXPECT_EQ(Names(), QStringList({"login", "products"}));
    EXPECT_FALSE(fEvents->contains("fetch:Canceled"));
    EXPECT_EQ(Strips(), QStringLiteral("products title|products sub||&Ďalej >|back|next"));
}

TEST_F(TWizardFormTest, NavigateToPreviousAndRemoveFrameFindPagesByClass)
{
    Push("login", fpPersistent);
    Form().NavigateTo(new TOtherFrame("proxy", fpPersistent, fEvents));
    Push("fetch", fpTransient);
    Push("products", fpPersistent);
    RunLoopUntil([&] { return Form().Frames().size() == 3; });

    Form().RemoveFrame<TOtherFrame>();
    EXPECT_EQ(Names(), QStringList({"login", "products"}));
    EXPECT_EQ(Strips(), QStringLiteral("products title|products sub||&Ďalej >|back|next"));

    Form().NavigateTo(new TOtherFrame("proxy", fpPersistent, fEvents));
    Push("download", fpTransient);
    fEvents->clear();
    EXPECT_EQ(Form().NavigateToPrevious<TOtherFrame>()->MainTitle(), QStringLiteral("proxy title"));
    EXPECT_EQ(Form().NavigateToPrevious<TTestFrame>()->MainTitle(), QStringLiteral("proxy title"));
    EXPECT_EQ(*fEvents, QStringList({"download:Canceled"}));
    // No page of the class: the stack empties.
    EXPECT_EQ(Form().NavigateToPrevious([](const TWizardFrame*) { return false; }), nullptr);
    EXPECT_EQ(Strips(), QStringLiteral("|||&Ďalej >|-|-"));
    EXPECT_THROW(Form().NavigateToPreviousFrame(), EAssertionFailed);
    EXPECT_THROW(Form().NavigateTo(nullptr), EAssertionFailed);
}

TEST_F(TWizardFormTest, DebugModeOnceForEveryPageAndBeforeANewPageIsPresented)
{
    Push("login", fpPersistent);
    Push("fetch", fpTransient);
    fEvents->clear();
    Form().ActivateDebugMode();
    Form().ActivateDebugMode();
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Zbernik (Debug)"));
    EXPECT_EQ(Form().RunningMode(), rmDebug);
    EXPECT_EQ(*fEvents, QStringList({"login:ActivateDebugMode", "fetch:ActivateDebugMode"}));

    fEvents->clear();
    Push("products", fpPersistent);
    EXPECT_EQ(*fEvents, QStringList({"products:ActivateDebugMode", "products:Presented"}));
}

TEST_F(TWizardFormTest, KeysReachTheCoordinatorBeforeTheFocusedControl)
{
    TTestFrame* login = Push("login", fpPersistent, "Nastavenie pripojenia");
    login->fEdit->setText(QStringLiteral("abc"));
    login->fEdit->setCursorPosition(0);
    login->fEdit->setFocus();
    fEvents->clear();

    // Ctrl+D would delete a character in the edit, Ctrl+Shift+L is Ctrl+L all the same.
    fWizard.PressKey(Qt::Key_D, Qt::ControlModifier);
    fWizard.PressKey(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(login->fEdit->text(), QStringLiteral("abc"));
    // Enter in an edit is Next, a click on the link is the page's LinkClick.
    fWizard.PressKey(Qt::Key_Return);
    emit Form().LinkLabel()->Clicked();
    EXPECT_EQ(*fEvents, QStringList({"Ctrl+D", "Ctrl+L", "login:Next", "login:Link"}));

    // Enter does nothing while Next is disabled; Esc is Cancel and closes the window.
    login->SetButtonNextEnabled(false);
    fWizard.PressKey(Qt::Key_Return);
    bool closed = false;
    QObject::connect(&Form(), &TWizardForm::Closed, [&closed] { closed = true; });
    fWizard.PressKey(Qt::Key_Escape);
    EXPECT_TRUE(closed);
    EXPECT_EQ(fEvents->size(), 4);
}

// Closing cancels a transient top page; while canceled work of the window's pages still runs, the
// window hides and closes only once that work has ended.
TEST_F(TWizardFormTest, ClosingCancelsATransientTopPageAndWaitsForTheEndOfCanceledWork)
{
    const struct {
        const char* Name;
        // The top page is transient, else it is the persistent page under it after Back.
        bool TransientTop;
        bool Work;
        QStringList Events;
    } cases[] = {
        {"a transient top page without work", true, false, {"download:Canceled"}},
        {"a transient top page whose work runs", true, true, {"download:Canceled"}},
        {"Back from a page whose work runs", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestWizard wizard(
            [events = fEvents](TWizardForm*) { return Ref<YWizardCoordinator>(TTestCoordinator::Create(events)); });
        TWizardForm& form = wizard.Form();
        form.NavigateTo(new TTestFrame(QStringLiteral("products"), fpPersistent, fEvents));
        auto* download = new TTestFrame(QStringLiteral("download"), fpTransient, fEvents);
        const auto finish = std::make_shared<QSemaphore>();
        if (c.Work)
            download->fTask = RunningWork(finish);
        const Ref<YQuonInternalTask> task = download->fTask;
        form.NavigateTo(download);
        if (!c.TransientTop)
            form.ButtonBack()->click();
        fEvents->clear();
        bool closed = false;
        QObject::connect(&form, &TWizardForm::Closed, [&closed] { closed = true; });

        form.ButtonCancel()->click();
        EXPECT_FALSE(form.isVisible());
        if (c.Work) {
            EXPECT_TRUE(task->Canceled());
            QCoreApplication::processEvents();
            EXPECT_FALSE(closed);
            finish->release();
        }
        EXPECT_TRUE(RunLoopUntil([&] { return closed; }));
        EXPECT_EQ(*fEvents, c.Events);
    }
}

// After Back from a page whose operation runs, Next starts nothing until the canceled work has ended.
TEST_F(TWizardFormTest, NextWaitsForTheEndOfTheWorkOfAPageLeftByBack)
{
    Push("folder", fpPersistent);
    TTestFrame* saving = Push("saving", fpTransient);
    const auto finish = std::make_shared<QSemaphore>();
    saving->fTask = RunningWork(finish);
    const Ref<YQuonInternalTask> task = saving->fTask;

    Form().ButtonBack()->click();
    EXPECT_TRUE(task->Canceled());
    EXPECT_EQ(Strips(), QStringLiteral("folder title|folder sub||&Ďalej >|-|-"));
    QCoreApplication::processEvents();
    fWizard.PressKey(Qt::Key_Return);
    EXPECT_FALSE(Form().ButtonNext()->isEnabled());

    finish->release();
    EXPECT_TRUE(RunLoopUntil([this] { return Form().ButtonNext()->isEnabled(); }));
    EXPECT_EQ(Strips(), QStringLiteral("folder title|folder sub||&Ďalej >|-|next"));
    EXPECT_FALSE(fEvents->contains("folder:Next"));
}

TEST_F(TWizardFormTest, ClosingWithAPersistentTopPageIsImmediate)
{
    Push("login", fpPersistent);
    fEvents->clear();
    bool closed = false;
    QObject::connect(&Form(), &TWizardForm::Closed, [&closed] { closed = true; });
    Form().close();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(fEvents->isEmpty());
}

TEST_F(TWizardFormTest, LogoOpensTheWebSiteOfTheDefaultInstance)
{
    const TTestUrlRecorder desktop({"https"});
    emit Form().LogoImage()->Clicked();
    EXPECT_EQ(
        desktop.Opened(), QList<QUrl>({QUrl(QStringLiteral("https://") + WebSiteHost(TheDorrik()->DefaultBrumo()))}));
}

// Enter and keypad Enter click the focused push button, which is the default button while it has the
// focus; on any other control they click Next. The link takes them as its click.
TEST_F(TWizardFormTest, EnterClicksTheFocusedButtonElseNext)
{
    const struct {
        const char* Focused;
        QStringList Events;
        bool Closed;
    } cases[] = {
        {"ButtonBack", {"choice:Canceled"}, false},
        {"ButtonNext", {"choice:Next"}, false},
        {"ButtonCancel", {}, true},
        {"choiceButton", {"choice:Button"}, false},
        {"choiceEdit", {"choice:Next"}, false},
        {"LinkLabel", {"choice:Link"}, false},
    };
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& key : keys)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Focused) + (key.Key == Qt::Key_Enter ? " keypad Enter" : " Enter"));
            const auto events = std::make_shared<QStringList>();
            TTestWizard wizard(
                [events](TWizardForm*) { return Ref<YWizardCoordinator>(TTestCoordinator::Create(events)); });
            TWizardForm& form = wizard.Form();
            form.NavigateTo(new TTestFrame(QStringLiteral("products"), fpPersistent, events));
            form.NavigateTo(new TTestFrame(QStringLiteral("choice"), fpPersistent, events, QStringLiteral("Pomoc")));
            bool closed = false;
            QObject::connect(&form, &TWizardForm::Closed, [&closed] { closed = true; });
            auto* focused = form.findChild<QWidget*>(QString::fromLatin1(c.Focused));
            ASSERT_NE(focused, nullptr);
            focused->setFocus();
            auto* focusedButton = qobject_cast<QPushButton*>(focused);
            EXPECT_EQ(form.ButtonNext()->isDefault(), !focusedButton || focusedButton == form.ButtonNext());
            EXPECT_TRUE(!focusedButton || focusedButton->isDefault());
            events->clear();

            wizard.PressKey(key.Key, key.Modifiers);
            EXPECT_EQ(*events, c.Events);
            EXPECT_EQ(closed, c.Closed);
        }
}

// Whenever a page comes on top, pushed or by Back, the control it names has the focus: a working page
// takes it itself, a page that names none gives it to Next, or takes it itself while Next is disabled.
TEST_F(TWizardFormTest, EveryPageThatComesOnTopHasTheFocusWhereItSays)
{
    TTestFrame* products = Push("products", fpPersistent);
    EXPECT_EQ(Form().focusWidget(), Form().ButtonNext());
    auto* login = new TTestFrame(QStringLiteral("login"), fpPersistent, fEvents);
    login->fFocusEdit = true;
    Form().NavigateTo(login);
    EXPECT_EQ(Form().focusWidget(), login->fEdit);

    TTestFrame* fetch = Push("fetch", fpTransient);
    EXPECT_EQ(Form().focusWidget(), fetch);
    // Back by the keyboard: the focus leaves the button for the page that comes back.
    Form().ButtonBack()->setFocus();
    fWizard.PressKey(Qt::Key_Return);
    EXPECT_EQ(Form().focusWidget(), login->fEdit);

    auto* empty = new TTestFrame(QStringLiteral("empty"), fpPersistent, fEvents);
    empty->SetButtonNextEnabled(false);
    Form().NavigateTo(empty);
    EXPECT_EQ(Form().focusWidget(), empty);
    Form().NavigateTo(new TOtherFrame(QStringLiteral("proxy"), fpPersistent, fEvents));
    // Removing the top page brings the one below back, enabled and focused.
    Form().RemoveFrame<TOtherFrame>();
    EXPECT_TRUE(empty->isEnabled());
    EXPECT_EQ(Form().focusWidget(), empty);
    EXPECT_EQ(Form().NavigateToPreviousFrame(), login);
    EXPECT_EQ(Form().focusWidget(), login->fEdit);
    EXPECT_EQ(Form().NavigateToPreviousFrame(), products);
    EXPECT_EQ(Form().focusWidget(), Form().ButtonNext());
}

// The link is a Tab stop right before Back; Enter, keypad Enter, Space and its accelerator click it.
// Hidden on a page without a link, it is neither reached nor clicked.
TEST_F(TWizardFormTest, LinkIsReachedAndClickedByTheKeyboard)
{
    Push("products", fpPersistent);
    TTestFrame* login = Push("login", fpPersistent, "&Nastavenie pripojenia");
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
    for (const auto& key : keys) {
        Form().ButtonBack()->setFocus();
        fWizard.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Form().focusWidget(), Form().LinkLabel());
        fEvents->clear();
        fWizard.PressKey(key.Key, key.Modifiers);
        EXPECT_EQ(*fEvents, QStringList({"login:Link"})) << key.Key;
    }
    login->fEdit->setFocus();
    fEvents->clear();
    fWizard.PressKey(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(*fEvents, QStringList({"login:Link"}));
    EXPECT_EQ(Form().focusWidget(), Form().LinkLabel());

    login->SetLinkCaption(QString());
    login->fEdit->setFocus();
    fEvents->clear();
    fWizard.PressKey(Qt::Key_N, Qt::AltModifier);
    Form().ButtonBack()->setFocus();
    fWizard.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(Form().focusWidget(), Form().LinkLabel());
    EXPECT_TRUE(fEvents->isEmpty());
}
