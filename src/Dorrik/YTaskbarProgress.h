#pragma once

#include "Dorrik.h"
#include "YVellObject.h"

// The progress on the program's taskbar button. Always Min <= Position <= Max.
class YTaskbarProgress : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{3C1F4E2A-8D6B-4A57-9E0C-5B2D7F18A641}";

    // Not above Max; the position is raised to it when below.
    virtual void SetMin(int aMin) = 0;
    // Not below Min; the position is lowered to it when above.
    virtual void SetMax(int aMax) = 0;
    // Clamped to Min..Max.
    virtual void SetPosition(int aPosition) = 0;
    virtual void SetState(TTaskbarProgressState aState) = 0;
    // SetState(aStyle).
    virtual void Show(TTaskbarProgressStyle aStyle) = 0;
    // SetState(psHidden).
    virtual void Hide() = 0;

    virtual int Min() const = 0;
    virtual int Max() const = 0;
    virtual int Position() const = 0;
    virtual TTaskbarProgressState State() const = 0;
};
