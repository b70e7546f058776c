#include "TTaskbarProgress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <algorithm>

namespace {

const QString kApplicationId = QStringLiteral("application://zbernik.desktop");

void SendUpdate(const QVariantMap& aProperties)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/zbernik"),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    signal << kApplicationId << aProperties;
    QDBusConnection::sessionBus().send(signal);
}

} // namespace

Ref<YTaskbarProgress> TTaskbarProgress::Create(TQuonProgressPacer::TClock aClock)
{
    return Adopt(new TTaskbarProgress(std::move(aClock)));
}

TTaskbarProgress::TTaskbarProgress(TQuonProgressPacer::TClock aClock)
    : fBusConnected(QDBusConnection::sessionBus().isConnected())
    , fPacer(kValueIntervalMs, std::move(aClock))
{
    SendState();
}

TTaskbarProgress::~TTaskbarProgress()
{
    Hide();
}

void TTaskbarProgress::SetMin(int aMin)
{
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

// The launcher entry has no indeterminate bar: only the determinate state shows one.
void TTaskbarProgress::SendState()
{
    if (!fBusConnected)
        return;
    SendUpdate({{QStringLiteral("progress-visible"), fState == psDeterminate}});
    fSentValue = -1;
    SendValue(true);
}

void TTaskbarProgress::SendValue(bool aForced)
{
    if (!fBusConnected || fState != psDeterminate)
        return;
    // An empty range shows an empty bar.
    const qint64 total = qint64(fMax) - fMin;
    const double value = total > 0 ? double(qint64(fPosition) - fMin) / double(total) : 0.0;
    if (value == fSentValue || !fPacer.Due(aForced || fPosition == fMax))
        return;
    SendUpdate({{QStringLiteral("progress"), value}});
    fSentValue = value;
}
