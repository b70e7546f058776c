#pragma once

#include "Wizard.h"
#include "YQuonTask.h"

#include <QWidget>

// A page of the wizard, 570 × 360: its titles, whether it stays in the stack, the texts of the link
// and of the Next button, and what it does when it comes on top, goes away, or is clicked through the
// window's strips. The operations are empty here.
class TWizardFrame : public QWidget
{
    Q_OBJECT

public:
    // An empty aButtonNextCaption gives "&Ďalej >".
    TWizardFrame(const QString& aMainTitle, const QString& aSubTitle, TWizardFramePersistence aPersistence,
        const QString& aLinkCaption = {}, const QString& aButtonNextCaption = {});

    const QString& MainTitle() const { return fMainTitle; }
    const QString& SubTitle() const { return fSubTitle; }
    TWizardFramePersistence Persistence() const { return fPersistence; }

    // The setters tell the window at once, so that its strips follow the page.
    const QString& LinkCaption() const { return fLinkCaption; }
    void SetLinkCaption(const QString& aCaption);
    const QString& ButtonNextCaption() const { return fButtonNextCaption; }
    void SetButtonNextCaption(const QString& aCaption);
    bool ButtonNextEnabled() const { return fButtonNextEnabled; }
    void SetButtonNextEnabled(bool anEnabled);

    // Set by the window when the page is pushed.
    void SetOnUpdateFrameControls(const TUpdateFrameControls& anOnUpdate) { fOnUpdateFrameControls = anOnUpdate; }

    // The page has just become the top page.
    virtual void Presented() { }
    // The control that gets the focus whenever the page comes on top, by Next or by Back; nil gives it
    // to the Next button. A working (transient) page takes it itself, so that its text is read out.
    virtual QWidget* FocusTarget();
    // The page goes away: by Back, by RemoveFrame, or as the transient top page of a closing window.
    virtual void Canceled() { }
    // The page's running operation, or nil; once the page is canceled, the window waits for the end of
    // its background work.
    virtual Ref<YQuonTask> CurrentTask() const { return nullptr; }
    virtual void ButtonNextClick() { }
    virtual void LinkClick() { }
    // Debug mode is on: the page shows its debug controls.
    virtual void ActivateDebugMode() { }

private:
    void UpdateFrameControls();

    const QString fMainTitle;
    const QString fSubTitle;
    const TWizardFramePersistence fPersistence;
    QString fLinkCaption;
    QString fButtonNextCaption;
    bool fButtonNextEnabled = true;
    TUpdateFrameControls fOnUpdateFrameControls;
};
