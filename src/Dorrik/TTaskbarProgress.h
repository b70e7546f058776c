#pragma once

#include "TVellObject.h"
#include "YTaskbarProgress.h"

// The taskbar progress through the launcher entry signal on the session bus, which docks and task
// managers show on the program's button. Without a session bus it only keeps its numbers.
class TTaskbarProgress : public TVellObject, public virtual YTaskbarProgress
{
    VELL_CLASS(TTaskbarProgress)

public:
    // Hidden, range 0..100, position 0.
    static Ref<YTaskbarProgress> Create();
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
    TTaskbarProgress();

private:
    void SendState() const;
    void SendValue() const;

    bool fBusConnected = false;
    TTaskbarProgressState fState = psHidden;
    int fMin = 0;
    int fMax = 100;
    int fPosition = 0;
};
