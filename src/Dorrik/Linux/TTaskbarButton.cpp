#include "TTaskbarButton.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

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

// The launcher entry signal on the session bus, which docks and task managers show on the program's
// button; without a session bus, nothing.
struct TTaskbarButton::TPlatform {
    bool BusConnected = QDBusConnection::sessionBus().isConnected();
};

TTaskbarButton::TTaskbarButton()
    : fPlatform(std::make_unique<TPlatform>())
{ }

TTaskbarButton::~TTaskbarButton() = default;

bool TTaskbarButton::Present() const
{
    return fPlatform->BusConnected;
}

// The launcher entry has no indeterminate bar: only the determinate state shows one.
void TTaskbarButton::SendState(TTaskbarProgressState aState)
{
    SendUpdate({{QStringLiteral("progress-visible"), aState == psDeterminate}});
}

void TTaskbarButton::SendValue(quint64 aCompleted, quint64 aTotal)
{
    SendUpdate({{QStringLiteral("progress"), aTotal > 0 ? double(aCompleted) / double(aTotal) : 0.0}});
}
