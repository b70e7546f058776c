#include "QuonFolders.h"

#include "Environment.h"
#include "Vell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

const QChar kSeparator = QDir::separator();

// How long the file manager may take to answer; it answers once it has opened its window.
constexpr int kFileManagerTimeoutMs = 10000;

// Asks the desktop's file manager (org.freedesktop.FileManager1) to open a window at the folder.
bool AskFileManagerToShow(const QUrl& aFolderUrl)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowFolders"));
    // The empty startup id lets the window come to the foreground.
    call << QStringList{aFolderUrl.toString()} << QString();
    return bus.call(call, QDBus::Block, kFileManagerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace

QString FolderDisplayName(const QString& aPath)
{
    const QString path = aPath.endsWith(kSeparator) ? aPath.chopped(1) : aPath;
    const QString name = path.mid(path.lastIndexOf(kSeparator) + 1);
    return name.isEmpty() ? FolderPathWithBackslash(aPath) : name;
}

bool IsFolderEmpty(const QString& aPath)
{
    QDirIterator entries(aPath, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext())
        if (!entries.nextFileInfo().fileName().startsWith(QLatin1Char('.')))
            return false;
    return true;
}

bool IsFolderUsable(const QString& aPath)
{
    return !QFileInfo(aPath).isDir() || IsFolderEmpty(aPath);
}

QString UniqueNewFolderName(const QString& aParentPath, const QString& aBaseName)
{
    const QString parent = FolderPathWithBackslash(aParentPath);
    QString name = aBaseName;
    for (int number = 1; !IsFolderUsable(parent + name); ++number)
        name = FormatWithObjects(QStringLiteral("%s (%d)"), {aBaseName, number});
    return name;
}

bool ShowFolderInFileManager(const QString& aPath, const TOpenUrl& anOpenUrl)
{
    if (!QFileInfo(aPath).isDir())
        return false;
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(aPath).absoluteFilePath());
    return AskFileManagerToShow(folder) || (anOpenUrl && anOpenUrl(folder));
}
