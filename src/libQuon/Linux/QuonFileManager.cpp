#include "QuonFileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace {

// How long the file manager may take to answer; it answers once it has opened its window.
constexpr int kFileManagerTimeoutMs = 10000;

} // namespace

// Over D-Bus, org.freedesktop.FileManager1, which answers once it has opened its window.
void AskFileManagerToShow(const QUrl& aFolderUrl, const std::function<void(bool anAnswered)>& anOnAnswer)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        anOnAnswer(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowFolders"));
    // The empty startup id lets the window come to the foreground.
    call << QStringList{aFolderUrl.toString()} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kFileManagerTimeoutMs));
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher, [anOnAnswer](QDBusPendingCallWatcher* aCall) {
            aCall->deleteLater();
            anOnAnswer(!aCall->isError());
        });
}
