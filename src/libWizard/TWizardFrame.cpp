/*
 * Holds what a page shows in the window's strips and reports each change to it. The titles and the
 * persistence are fixed at construction, while the setters store their value first and then call
 * one shared callback. That callback carries no value, so its receiver has to read the page's
 * getters.
 */
#include "TWizardFrame.h"

#include "Dorrik.h"
#include "WizardTexts.h"

// The default caption is filled in only here; an empty text given later to SetButtonNextCaption is
// stored as it is.
TWizardFrame::TWizardFrame(const QString& aMainTitle, const QString& aSubTitle, TWizardFramePersistence aPersistence,
    const QString& aLinkCaption, const QString& aButtonNextCaption)
    : fMainTitle(aMainTitle)
    , fSubTitle(aSubTitle)
    , fPersistence(aPersistence)
    , fLinkCaption(aLinkCaption)
    , fButtonNextCaption(aButtonNextCaption.isEmpty() ? kWizardNextCaption.toString() : aButtonNextCaption)
{
    setFont(UiFont());
    resize(570, 360);
    // A page covers the pages under it.
    setAutoFillBackground(true);
    setAccessibleName(aMainTitle);
    setAccessibleDescription(aSubTitle);
    // A transient page is its own FocusTarget, so it also accepts the focus by Tab and by click.
    if (aPersistence == fpTransient)
        setFocusPolicy(Qt::StrongFocus);
}

QWidget* TWizardFrame::FocusTarget()
{
    return fPersistence == fpTransient ? this : nullptr;
}

void TWizardFrame::SetLinkCaption(const QString& aCaption)
{
    fLinkCaption = aCaption;
    UpdateFrameControls();
}

void TWizardFrame::SetButtonNextCaption(const QString& aCaption)
{
    fButtonNextCaption = aCaption;
    UpdateFrameControls();
}

void TWizardFrame::SetButtonNextEnabled(bool anEnabled)
{
    fButtonNextEnabled = anEnabled;
    UpdateFrameControls();
}

void TWizardFrame::UpdateFrameControls()
{
    // Empty until the window sets it, so a derived page may use the setters in its constructor;
    // the values are just stored.
    if (fOnUpdateFrameControls)
        fOnUpdateFrameControls();
}
