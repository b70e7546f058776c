#pragma once

#include "TLinkLabel.h"
#include "TWizardFrame.h"
#include "YWizardCoordinator.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class TWizardForm;

// Makes the coordinator of a window when the window is first shown.
using TWizardCoordinatorFactory = std::function<Ref<YWizardCoordinator>(TWizardForm* aWizardForm)>;
// Whether a page is of some class (or a descendant); see FrameClassOf.
using TWizardFrameClass = std::function<bool(const TWizardFrame* aFrame)>;
template <class T> TWizardFrameClass FrameClassOf()
{
    return [](const TWizardFrame* aFrame) { return dynamic_cast<const T*>(aFrame) != nullptr; };
}

// The wizard's one window, 570 × 464 and fixed: the title strip, a stack of pages and the button strip
// with the link, Back, Next and Cancel. The top page's titles and texts are shown in the strips, the
// clicks go to it; the pages below are hidden. Ctrl+D and Ctrl+L are seen before the focused control
// and go to the coordinator. Enter (or keypad Enter) clicks the default button: a focused push
// button, else Next; Esc is Cancel. Whenever a page comes on top, by Next or by Back, the control it
// names gets the focus. Closing (Cancel, Esc, the close box) cancels a transient top page; while the
// background work of a canceled operation still runs, the window hides and closes (Closed) once it has ended, or after
// 30 s all the same. After Back from a page whose operation runs, Next waits for its end likewise.
class TWizardForm : public QWidget
{
    Q_OBJECT

public:
    // An empty factory makes the TWizardCoordinator of the program's build configuration.
    explicit TWizardForm(TWizardCoordinatorFactory aCoordinatorFactory = {});
    ~TWizardForm() override;

    // The top page, or nil when the stack is empty.
    TWizardFrame* PresentedFrame() const;
    // The stack, bottom to top.
    QList<TWizardFrame*> Frames() const;
    // Pushes aNewFrame (not nil, assertion); the window takes it over. A transient page below goes
    // away once the main loop has run, without Canceled; a persistent one stays, disabled and hidden.
    void NavigateTo(TWizardFrame* aNewFrame);
    // Pops the top page (there must be one, assertion) after its Canceled; the new top page, or nil.
    TWizardFrame* NavigateToPreviousFrame();
    // Pops pages until the top page is of aFrameClass or the stack is empty; the top page, or nil.
    TWizardFrame* NavigateToPrevious(const TWizardFrameClass& aFrameClass);
    template <class T> T* NavigateToPrevious() { return dynamic_cast<T*>(NavigateToPrevious(FrameClassOf<T>())); }
    // Removes every page of aFrameClass, wherever it lies, after its Canceled; a page that comes on top
    // is enabled.
    void RemoveFrame(const TWizardFrameClass& aFrameClass);
    template <class T> void RemoveFrame() { RemoveFrame(FrameClassOf<T>()); }
    // The strips from the top page.
    void UpdateControls();

    TWizardRunningMode RunningMode() const { return fRunningMode; }
    // The caption gets " (Debug)" and every page, bottom to top, its ActivateDebugMode; once only.
    void ActivateDebugMode();
    // nil until the window is first shown.
    Ref<YWizardCoordinator> Coordinator() const { return fCoordinator; }

    // The controls of the strips, for the pages' tests and the screenshots.
    QLabel* MainTitleLabel() const { return fMainTitleLabel; }
    QLabel* SubTitleLabel() const { return fSubTitleLabel; }
    TLinkLabel* LinkLabel() const { return fLinkLabel; }
    TClickableLabel* LogoImage() const { return fLogoImage; }
    QPushButton* ButtonBack() const { return fButtonBack; }
    QPushButton* ButtonNext() const { return fButtonNext; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }

signals:
    // The window has closed; the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* anEvent) override;
    void closeEvent(QCloseEvent* anEvent) override;
    void keyPressEvent(QKeyEvent* anEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* anEvent) override;

private:
    void CreateTitleStrip();
    void CreateButtonStrip();
    // aTask (may be nil) is canceled or about to be: until its background work has ended, Next stays
    // disabled and a closing window waits.
    void AwaitEndOfWork(const Ref<YQuonTask>& aTask);
    void WorkEnded();
    // The canceled work has taken too long: the window closes without it.
    void CloseWaitLimitReached();
    // Canceled, then the page goes.
    void CancelAndDestroy(TWizardFrame* aFrame);
    // After pages went: the top page (or nil), enabled and shown again.
    TWizardFrame* RevealTopFrame();
    void ButtonBackClick();
    void ButtonNextClick();
    void LinkLabelClick();
    void LogoImageClick();
    // Ctrl+D and Ctrl+L of a key pressed in this window; whether it was one of them.
    bool HandleDebugKey(const QKeyEvent* anEvent);
    // The top page's FocusTarget gets the focus; for none, Next, or the page while Next is disabled.
    void FocusPresentedFrame();
    // The button that Enter clicks while aFocused has the focus: a focused push button, else Next.
    QPushButton* DefaultButtonFor(QWidget* aFocused) const;
    // aFocused (a control of this window) has got the focus: that button is drawn as the default.
    void UpdateDefaultButton(QWidget* aFocused);

    const TWizardCoordinatorFactory fCoordinatorFactory;
    Ref<YWizardCoordinator> fCoordinator;
    TWizardRunningMode fRunningMode = rmNormal;
    // The window is closing: a transient top page was canceled, and the window hides until the
    // canceled work has ended.
    bool fClosePending = false;
    // Canceled operations whose background work still runs.
    int fEndingWork = 0;
    // The window has waited for them long enough.
    bool fCloseWaitOver = false;

    QWidget* fPageArea = nullptr;
    QLabel* fMainTitleLabel = nullptr;
    QLabel* fSubTitleLabel = nullptr;
    TClickableLabel* fLogoImage = nullptr;
    TLinkLabel* fLinkLabel = nullptr;
    QPushButton* fButtonBack = nullptr;
    QPushButton* fButtonNext = nullptr;
    QPushButton* fButtonCancel = nullptr;
    QPointer<QPushButton> fDefaultButton;
};
