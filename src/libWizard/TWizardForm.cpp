/*
 * Keeps the wizard's pages as children of one page area and uses their order as a stack whose last
 * child is the presented page. NavigateTo pushes a page, Back and the other navigation methods
 * take pages off, and UpdateControls then copies the top page's titles, link and button states to
 * the strips around it. The first show makes and starts the coordinator. Work canceled by Back or
 * by closing is counted in fEndingWork: until it has ended, Next stays disabled and closing waits,
 * up to a time limit.
 */
#include "TWizardForm.h"

#include "Dorrik.h"
#include "Quon.h"
#include "TClickableLabel.h"
#include "TDorrik.h"
#include "TVellLog.h"
#include "TWizardCoordinator.h"
#include "TWizardLogo.h"
#include "WizardTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {

// The title strip and the page end at 65 + 360 = 425 and the button strip begins at 464 - 38 =
// 426, which leaves one pixel between them.
const int kClientWidth = 570;
const int kClientHeight = 464;
const int kTitleStripHeight = 65;
const int kPageHeight = 360;
const int kButtonStripHeight = 38;
// How long a hidden window waits for the canceled work of its pages before it closes all the same.
const int kCloseWaitLimitMs = 30000;

QFrame* NewHorizontalLine(QWidget* aParent, int aTop)
{
    auto* line = new QFrame(aParent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, aTop, kClientWidth, 2);
    return line;
}

QPushButton* NewButton(QWidget* aParent, const QString& aCaption, int aLeft)
{
    auto* button = new QPushButton(aCaption, aParent);
    button->setGeometry(aLeft, 7, 75, 25);
    return button;
}

} // namespace

TWizardForm::TWizardForm(TWizardCoordinatorFactory aCoordinatorFactory)
    : QWidget(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , fCoordinatorFactory(std::move(aCoordinatorFactory))
{
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("WizardForm"));
    setWindowTitle(kWizardTitle.toString());
    setFont(UiFont());
    setFixedSize(kClientWidth, kClientHeight);
    CreateTitleStrip();
    fPageArea = new QWidget(this);
    fPageArea->setObjectName(QStringLiteral("PageArea"));
    fPageArea->setGeometry(0, kTitleStripHeight, kClientWidth, kPageHeight);
    CreateButtonStrip();
    // Centered in the part of the screen that the taskbar leaves free. rect() must have its final
    // size by now.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Installed on the application, because keys and focus go to the controls inside the pages and
    // not to the window itself.
    qApp->installEventFilter(this);
    UpdateControls();
}

TWizardForm::~TWizardForm()
{
    qApp->removeEventFilter(this);
}

void TWizardForm::CreateTitleStrip()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("TitleStrip"));
    strip->setGeometry(0, 0, kClientWidth, kTitleStripHeight);
    fMainTitleLabel = new QLabel(strip);
    fMainTitleLabel->setObjectName(QStringLiteral("MainTitleLabel"));
    QFont bold = font();
    bold.setBold(true);
    fMainTitleLabel->setFont(bold);
    fMainTitleLabel->move(21, 14);
    fSubTitleLabel = new QLabel(strip);
    fSubTitleLabel->setObjectName(QStringLiteral("SubTitleLabel"));
    fSubTitleLabel->move(22, 32);
    fLogoImage = new TWizardLogo(strip);
    fLogoImage->setObjectName(QStringLiteral("LogoImage"));
    fLogoImage->setGeometry(496, 14, 56, 35);
    fLogoImage->setToolTip(kWizardLogoHint.toString());
    fLogoImage->setAccessibleName(kWizardLogoName.toString());
    connect(fLogoImage, &TClickableLabel::Clicked, this, &TWizardForm::LogoImageClick);
    // Two pixels high, so it fills the strip's last rows, 63 and 64.
    NewHorizontalLine(strip, kTitleStripHeight - 2);
}

void TWizardForm::CreateButtonStrip()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ButtonStrip"));
    strip->setGeometry(0, kClientHeight - kButtonStripHeight, kClientWidth, kButtonStripHeight);
    NewHorizontalLine(strip, 0);
    fLinkLabel = new TLinkLabel(strip);
    fLinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    // Room for the focus frame around the text, which stays at 12, 12.
    fLinkLabel->setContentsMargins(2, 1, 2, 1);
    QFont underlined = font();
    underlined.setUnderline(true);
    fLinkLabel->setFont(underlined);
    QPalette palette = fLinkLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC6));
    fLinkLabel->setPalette(palette);
    fLinkLabel->move(10, 11);
    connect(fLinkLabel, &TClickableLabel::Clicked, this, &TWizardForm::LinkLabelClick);
    fButtonBack = NewButton(strip, kWizardBackCaption.toString(), 306);
    fButtonBack->setObjectName(QStringLiteral("ButtonBack"));
    connect(fButtonBack, &QPushButton::clicked, this, &TWizardForm::ButtonBackClick);
    fButtonNext = NewButton(strip, kWizardNextCaption.toString(), 386);
    fButtonNext->setObjectName(QStringLiteral("ButtonNext"));
    fButtonNext->setDefault(true);
    // Remembers which button carries the default mark, so that UpdateDefaultButton can take it off
    // again.
    fDefaultButton = fButtonNext;
    connect(fButtonNext, &QPushButton::clicked, this, &TWizardForm::ButtonNextClick);
    fButtonCancel = NewButton(strip, kWizardCancelCaption.toString(), 488);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Cancel, Escape and the title bar's close button thus all end in closeEvent, which cancels
    // the running work.
    connect(fButtonCancel, &QPushButton::clicked, this, &QWidget::close);
}

QList<TWizardFrame*> TWizardForm::Frames() const
{
    // Qt moves a raised widget to the end of its parent's children, so the page that NavigateTo
    // raised is the last one here. Widgets deeper inside a page are left out.
    return fPageArea->findChildren<TWizardFrame*>(Qt::FindDirectChildrenOnly);
}

TWizardFrame* TWizardForm::PresentedFrame() const
{
    const QList<TWizardFrame*> frames = Frames();
    return frames.isEmpty() ? nullptr : frames.last();
}

void TWizardForm::UpdateControls()
{
    const TWizardFrame* frame = PresentedFrame();
    if (!frame) {
        fMainTitleLabel->clear();
        fSubTitleLabel->clear();
        fLinkLabel->clear();
        fButtonBack->setEnabled(false);
        fButtonNext->setEnabled(false);
        return;
    }
    fMainTitleLabel->setText(frame->MainTitle());
    fMainTitleLabel->adjustSize();
    fSubTitleLabel->setText(frame->SubTitle());
    fSubTitleLabel->adjustSize();
    fLinkLabel->setText(frame->LinkCaption());
    fLinkLabel->adjustSize();
    fLinkLabel->setVisible(!frame->LinkCaption().isEmpty());
    // The bottom page has nothing to go back to.
    fButtonBack->setEnabled(Frames().size() > 1);
    const bool persistent = frame->Persistence() == fpPersistent;
    // Whatever Next starts must not meet what a canceled operation still takes back.
    fButtonNext->setEnabled(persistent && frame->ButtonNextEnabled() && fEndingWork == 0);
    // On a transient page the disabled button keeps the caption it had before.
    if (persistent)
        fButtonNext->setText(frame->ButtonNextCaption());
}

void TWizardForm::NavigateTo(TWizardFrame* aNewFrame)
{
    VELL_ASSERT(aNewFrame);
    // Taken before the new page joins the area and becomes the last child. The pointer turns null
    // if the old page is deleted while the new one is being presented.
    const QPointer<TWizardFrame> previous = PresentedFrame();
    if (fRunningMode == rmDebug)
        aNewFrame->ActivateDebugMode();
    aNewFrame->setParent(fPageArea);
    aNewFrame->setGeometry(fPageArea->rect());
    aNewFrame->setEnabled(true);
    aNewFrame->show();
    aNewFrame->raise();
    VELL_ASSERT(PresentedFrame() == aNewFrame);
    UpdateControls();
    // Set before Presented, so that a change the page makes while it is being presented already
    // reaches the buttons.
    aNewFrame->SetOnUpdateFrameControls([this] { UpdateControls(); });
    aNewFrame->Presented();
    FocusPresentedFrame();
    if (!previous)
        return;
    // Hidden, so that a screen reader cannot read the page below, least of all a password in clear.
    previous->hide();
    if (previous->Persistence() == fpTransient) {
        const QPointer<TWizardForm> form = this;
        // Not deleted here, because this call can come from a callback of that very page, which
        // must outlive its own code. Until the closure runs the page still counts in Frames():
        // with a single new page above it, the count then falls from 2 to 1 and Back has to be
        // disabled.
        ScheduleClosure(QStringLiteral("RemovePreviousFrame"), [form, previous] {
            delete previous.data();
            if (form)
                form->UpdateControls();
        });
    } else {
        previous->setEnabled(false);
    }
}

void TWizardForm::CancelAndDestroy(TWizardFrame* aFrame)
{
    // If Canceled leads to the page's deletion, the pointer is null and the delete does nothing.
    const QPointer<TWizardFrame> frame = aFrame;
    frame->Canceled();
    delete frame.data();
}

// Needs a presented page and returns the one revealed below it, or nil when none is left. A call
// still running on the page is canceled but not counted here; ButtonBackClick does that first.
TWizardFrame* TWizardForm::NavigateToPreviousFrame()
{
    TWizardFrame* frame = PresentedFrame();
    VELL_ASSERT(frame);
    CancelAndDestroy(frame);
    UpdateControls();
    TWizardFrame* top = RevealTopFrame();
    FocusPresentedFrame();
    return top;
}

TWizardFrame* TWizardForm::NavigateToPrevious(const TWizardFrameClass& aFrameClass)
{
    TWizardFrame* top = PresentedFrame();
    // Takes pages off one by one until the top one matches. When none matches, all go and the
    // result is nil.
    while (top && !aFrameClass(top))
        top = NavigateToPreviousFrame();
    return top;
}

void TWizardForm::RemoveFrame(const TWizardFrameClass& aFrameClass)
{
    const TWizardFrame* top = PresentedFrame();
    QList<TWizardFrame*> frames = Frames();
    // Goes from the top down over a copy of the list, since each deletion changes the children of
    // the page area.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (aFrameClass(*frame))
            CancelAndDestroy(*frame);
    UpdateControls();
    // With the same page still on top, its focus is left alone.
    if (PresentedFrame() == top)
        return;
    RevealTopFrame();
    FocusPresentedFrame();
}

void TWizardForm::FocusPresentedFrame()
{
    TWizardFrame* frame = PresentedFrame();
    if (!frame)
        return;
    QWidget* target = frame->FocusTarget();
    // A disabled button cannot take the focus, so the page itself gets it while Next is off.
    if (!target)
        target = fButtonNext->isEnabled() ? static_cast<QWidget*>(fButtonNext) : frame;
    target->setFocus();
}

QPushButton* TWizardForm::DefaultButtonFor(QWidget* aFocused) const
{
    auto* focusedButton = qobject_cast<QPushButton*>(aFocused);
    // Enter belongs to the push button that has the focus, and to Next when the focus is
    // elsewhere.
    return focusedButton ? focusedButton : fButtonNext;
}

void TWizardForm::UpdateDefaultButton(QWidget* aFocused)
{
    QPushButton* defaultButton = DefaultButtonFor(aFocused);
    if (defaultButton == fDefaultButton)
        return;
    if (fDefaultButton)
        fDefaultButton->setDefault(false);
    fDefaultButton = defaultButton;
    defaultButton->setDefault(true);
}

// Undoes the hiding and disabling that NavigateTo applied when the page was covered.
TWizardFrame* TWizardForm::RevealTopFrame()
{
    TWizardFrame* top = PresentedFrame();
    if (top) {
        top->setEnabled(true);
        top->show();
    }
    return top;
}

void TWizardForm::ActivateDebugMode()
{
    // A second call would add the suffix to the title again. Pages pushed later are switched by
    // NavigateTo.
    if (fRunningMode == rmDebug)
        return;
    fRunningMode = rmDebug;
    setWindowTitle(windowTitle() + kWizardDebugSuffix.toString());
    for (TWizardFrame* frame : Frames())
        frame->ActivateDebugMode();
}

void TWizardForm::showEvent(QShowEvent* anEvent)
{
    QWidget::showEvent(anEvent);
    // A window can be shown more than once, but the coordinator must start only once.
    if (fCoordinator)
        return;
    CallGuarded([this] {
        fCoordinator = fCoordinatorFactory ? fCoordinatorFactory(this)
                                           : TWizardCoordinator::Create(this, TheDorrik()->BuildConfiguration());
        fCoordinator->Start();
    });
}

void TWizardForm::closeEvent(QCloseEvent* anEvent)
{
    // Only the first close request cancels the work, hides the window and starts the time limit.
    // WorkEnded or CloseWaitLimitReached then closes again and comes past this block.
    if (!fClosePending) {
        fClosePending = true;
        TWizardFrame* frame = PresentedFrame();
        if (frame && frame->Persistence() == fpTransient) {
            // Counted before the cancel: if the task ends within Canceled, the count is back at 0
            // and the window closes without waiting.
            AwaitEndOfWork(frame->CurrentTask());
            CallGuarded([frame] { frame->Canceled(); });
        }
        if (fEndingWork > 0) {
            AppLog()->Info(QStringLiteral("Closing waits for the canceled work to end"));
            hide();
            QTimer::singleShot(kCloseWaitLimitMs, this, &TWizardForm::CloseWaitLimitReached);
        }
    }
    if (fEndingWork > 0 && !fCloseWaitOver) {
        anEvent->ignore();
        return;
    }
    anEvent->accept();
    emit Closed();
}

void TWizardForm::AwaitEndOfWork(const Ref<YQuonTask>& aTask)
{
    if (!aTask)
        return;
    // Raised before the callback is registered, as a callback from within WhenEnded would
    // otherwise take the count below 0.
    ++fEndingWork;
    const QPointer<TWizardForm> form = this;
    aTask->WhenEnded([form] {
        if (form)
            form->WorkEnded();
    });
}

void TWizardForm::WorkEnded()
{
    --fEndingWork;
    UpdateControls();
    // Several canceled tasks can be open at once: with two, the first end leaves 1 and the window
    // waits on, the second leaves 0 and closes it.
    if (fClosePending && fEndingWork == 0 && !fCloseWaitOver)
        close();
}

void TWizardForm::CloseWaitLimitReached()
{
    // The timer is not stopped when the work ends in time, so it may still fire and then has
    // nothing to do.
    if (fEndingWork == 0)
        return;
    AppLog()->Warning(QStringLiteral("Closing after %d ms although canceled work has not ended"), {kCloseWaitLimitMs});
    // Must be set before close(), because closeEvent would otherwise refuse again.
    fCloseWaitOver = true;
    close();
}

void TWizardForm::keyPressEvent(QKeyEvent* anEvent)
{
    const int key = anEvent->key();
    // Enter gets here when the focused control leaves it alone, as a push button does unless it is
    // the default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && IsPlainKey(*anEvent)) {
        QPushButton* defaultButton = DefaultButtonFor(focusWidget());
        // A disabled default button still uses up the key.
        if (defaultButton->isEnabled())
            defaultButton->click();
        return;
    }
    if (key == Qt::Key_Escape && anEvent->modifiers() == Qt::NoModifier) {
        fButtonCancel->click();
        return;
    }
    QWidget::keyPressEvent(anEvent);
}

bool TWizardForm::eventFilter(QObject* aWatched, QEvent* anEvent)
{
    const QEvent::Type type = anEvent->type();
    // The check for a widget has to come before the cast. Comparing the window leaves out dialogs,
    // which are windows of their own.
    if ((type != QEvent::KeyPress && type != QEvent::FocusIn) || !aWatched->isWidgetType()
        || static_cast<QWidget*>(aWatched)->window() != this)
        return QWidget::eventFilter(aWatched, anEvent);
    if (type == QEvent::KeyPress)
        return HandleDebugKey(static_cast<QKeyEvent*>(anEvent));
    UpdateDefaultButton(static_cast<QWidget*>(aWatched));
    // The focus change is only observed and still reaches the control.
    return false;
}

bool TWizardForm::HandleDebugKey(const QKeyEvent* anEvent)
{
    // Further modifiers beside Control do not matter. Before the coordinator exists the keys pass
    // through unused.
    if (!anEvent->modifiers().testFlag(Qt::ControlModifier) || !fCoordinator)
        return false;
    if (anEvent->key() == Qt::Key_D) {
        CallGuarded([this] { fCoordinator->UserRequiresDebugMode(); });
        // Uses up the key, so that the focused control does not act on it as well.
        return true;
    }
    if (anEvent->key() == Qt::Key_L) {
        CallGuarded([this] { fCoordinator->UserRequiresDisplayLog(); });
        return true;
    }
    return false;
}

void TWizardForm::ButtonBackClick()
{
    CallGuarded([this] {
        // The task has to be fetched while its page still exists, as the next call destroys it.
        // Back is enabled only with two pages or more, so there is a presented one.
        AwaitEndOfWork(PresentedFrame()->CurrentTask());
        NavigateToPreviousFrame();
    });
}

void TWizardForm::ButtonNextClick()
{
    CallGuarded([this] {
        if (TWizardFrame* frame = PresentedFrame())
            frame->ButtonNextClick();
    });
}

void TWizardForm::LinkLabelClick()
{
    CallGuarded([this] {
        if (TWizardFrame* frame = PresentedFrame())
            frame->LinkClick();
    });
}

void TWizardForm::LogoImageClick()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + WebSiteHost(TheDorrik()->DefaultBrumo())));
}
