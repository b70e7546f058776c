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

Ref<YTaskbarProgress> TTaskbarProgress::Create()
{
    return Adopt(new TTaskbarProgress());
}

TTaskbarProgress::TTaskbarProgress()
    : fBusConnected(QDBusConnection::sessionBus().isConnected())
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
    SendValue();
}

void TTaskbarProgress::SetMax(int aMax)
{
    fMax = std::max(aMax, fMin);
    fPosition = std::min(fPosition, fMax);
    SendValue();
}

void TTaskbarProgress::SetPosition(int aPosition)
{
    fPosition = std::clamp(aPosition, fMin, fMax);
    SendValue();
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
void TTaskbarProgress::SendState() const
{
    if (!fBusConnected)
        return;
    SendUpdate({{QStringLiteral("progress-visible"), fState == psDeterminate}});
    SendValue();
}

void TTaskbarProgress::SendValue() const
{
    if (!fBusConnected || fState != psDeterminate)
        return;
    // An empty range shows an empty bar.
    const qint64 total = qint64(fMax) - fMin;
    const double progress = total > 0 ? double(qint64(fPosition) - fMin) / double(total) : 0.0;
    SendUpdate({{QStringLiteral("progress"), progress}});
}
