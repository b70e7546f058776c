#pragma once

#include "TQuonProgressPacer.h"
#include "TTaskbarButton.h"
#include "TVellObject.h"
#include "YTaskbarProgress.h"

// The progress on the program's taskbar button. Where the platform shows none, it only keeps its
// numbers. Every dock and listener of the desktop wakes up for each update: the bar's value goes out
// only when it has changed, at most four times a second, but at once when it reaches Max or the bar
// is shown.
class TTaskbarProgress : public TVellObject, public virtual YTaskbarProgress
{
    VELL_CLASS(TTaskbarProgress)

public:
    static constexpr qint64 kValueIntervalMs = 250;

    // Hidden, range 0..100, position 0. aClock paces the value's signals (see TQuonProgressPacer).
    static Ref<YTaskbarProgress> Create(TQuonProgressPacer::TClock aClock = nullptr);
    ~TTaskbarProgress() override;

    void SetMin(int aMin) override;
    void SetMax(int aMax) override;
    void SetPosition(int aPosition) override;
    void SetState(TTaskbarProgressState aState) override;
    void Show(TTaskbarProgressStyle aStyle) override;
    void Hide() override;

    int Min() const override;
    int Max() const override;
    int Position() const override;
    TTaskbarProgressState State() const override;

protected:
    explicit TTaskbarProgress(TQuonProgressPacer::TClock aClock);

private:
    void SendState();
    // aForced sends also a value that comes sooner than the pace allows.
    void SendValue(bool aForced);

    TTaskbarButton fButton;
    TTaskbarProgressState fState = psHidden;
    int fMin = 0;
    int fMax = 100;
    int fPosition = 0;
    TQuonProgressPacer fPacer;
    // The value the docks show; below 0 when none since the bar was shown.
    double fSentValue = -1;
};
