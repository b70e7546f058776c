/*
 * Keeps a range, a position and a state, and passes them on to the taskbar button. The setters of
 * the numbers first restore the order of the three, then offer the value to SendValue, which drops
 * what need not go out. A change of state goes through SendState, which sends the state and then
 * forces the value after it.
 */
#include "TTaskbarProgress.h"

#include <algorithm>

Ref<YTaskbarProgress> TTaskbarProgress::Create(TQuonProgressPacer::TClock aClock)
{
    return Adopt(new TTaskbarProgress(std::move(aClock)));
}

TTaskbarProgress::TTaskbarProgress(TQuonProgressPacer::TClock aClock)
    : fPacer(kValueIntervalMs, std::move(aClock))
{
    SendState();
}

TTaskbarProgress::~TTaskbarProgress()
{
    Hide();
}

void TTaskbarProgress::SetMin(int aMin)
{
    // With Max at 100, SetMin(150) gives Min 100 and lifts the position to 100.
    fMin = std::min(aMin, fMax);
    fPosition = std::max(fPosition, fMin);
    SendValue(false);
}

void TTaskbarProgress::SetMax(int aMax)
{
    fMax = std::max(aMax, fMin);
    fPosition = std::min(fPosition, fMax);
    SendValue(false);
}

void TTaskbarProgress::SetPosition(int aPosition)
{
    fPosition = std::clamp(aPosition, fMin, fMax);
    SendValue(false);
}

void TTaskbarProgress::SetState(TTaskbarProgressState aState)
{
    fState = aState;
    SendState();
}

void TTaskbarProgress::Show(TTaskbarProgressStyle aStyle)
{
    SetState(aStyle);
}

void TTaskbarProgress::Hide()
{
    SetState(psHidden);
}

int TTaskbarProgress::Min() const
{
    return fMin;
}

int TTaskbarProgress::Max() const
{
    return fMax;
}

int TTaskbarProgress::Position() const
{
    return fPosition;
}

TTaskbarProgressState TTaskbarProgress::State() const
{
    return fState;
}

void TTaskbarProgress::SendState()
{
    if (!fButton.Present())
        return;
    fButton.SendState(fState);
    // No real value is negative, so the value goes out again after a new state even when it has
    // not changed.
    fSentValue = -1;
    SendValue(true);
}

void TTaskbarProgress::SendValue(bool aForced)
{
    if (!fButton.Present() || fState != psDeterminate)
        return;
    // An empty range shows an empty bar.
    const qint64 total = qint64(fMax) - fMin;
    // Widened before subtracting: a range from -2000000000 to 2000000000 does not fit an int.
    const qint64 completed = qint64(fPosition) - fMin;
    const double value = total > 0 ? double(completed) / double(total) : 0.0;
    // The pacer is asked only about a changed value, so repeats do not reach it.
    if (value == fSentValue || !fPacer.Due(aForced || fPosition == fMax))
        return;
    fButton.SendValue(quint64(completed), quint64(total));
    fSentValue = value;
}
