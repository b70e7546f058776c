#include "QuonFolders.h"

#include "Coop.h"
#include "EAbort.h"
#include "ECreateDirectoryPathError.h"
#include "Environment.h"
#include "ExceptionDescription.h"
#include "QuonTexts.h"
#include "TQuonFriendlyError.h"
#include "TQuonTask.h"
#include "TVellStringList.h"
#include "Vell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QDirIterator>
#include <QFile>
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

Ref<YQuonFriendlyError> SaveFilesError(
    QStringView aTitledSolution, const QString& aFolderPath, const Ref<YVellStringList>& aTechDetails)
{
    return TQuonFriendlyError::Create(
        eiSaveFilesError, aTitledSolution.toString(), aTechDetails, {HighlightHtml(FolderDisplayName(aFolderPath))});
}

// The path without its last component, exactly as given otherwise; empty when nothing is above it.
QString ParentPath(const QString& aPath)
{
    qsizetype end = aPath.size();
    while (end > 0 && aPath[end - 1] == kSeparator)
        --end;
    const qsizetype separator = aPath.lastIndexOf(kSeparator, end - 1);
    return separator > 0 ? aPath.left(separator) : QString();
}

// The folders of the path that are not there yet, the deepest first.
QStringList MissingFolders(const QString& aPath)
{
    QStringList missing;
    for (QString path = aPath; !path.isEmpty() && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
         path = ParentPath(path))
        missing += path;
    return missing;
}

// What one saving made, so that a failure removes exactly that: the files it created and the
// folders it created for them. A folder that is not empty (someone put something there meanwhile)
// stays.
class TSavingCleanup
{
public:
    void CreateFolders(const QString& aFolderPath)
    {
        const QStringList missing = MissingFolders(aFolderPath);
        const bool created = CreateFolderPath(aFolderPath);
        for (const QString& folder : missing)
            if (QFileInfo(folder).isDir())
                fFolders += folder;
        if (!created)
            throw ECreateDirectoryPathError(QStringLiteral("Cannot create some of the directories in path"));
    }
    void WriteFile(const Ref<YVellData>& aContent, const QString& aPath)
    {
        aContent->WriteToFile(aPath, woCreateNew);
        fFiles += aPath;
    }
    void RemoveAll() const
    {
        for (const QString& path : fFiles)
            QFile::remove(path);
        for (const QString& folder : fFolders)
            QDir().rmdir(folder);
    }

private:
    QStringList fFiles;
    // The deepest first.
    QStringList fFolders;
};

// The background part of SaveFilesToFolder.
void SaveFiles(const Ref<YQuonFileList>& aFiles, const QString& aFolderPath, const Ref<YQuonInternalTask>& aTask,
    const TQuonSaveFilesDone& anOnDone, const TQuonFailed& anOnFailed)
{
    TSavingCleanup cleanup;
    try {
        if (!IsFolderUsable(aFolderPath)) {
            ScheduleForeground(anOnFailed, SaveFilesError(kRes65080, aFolderPath, TVellStringList::Create()), aTask);
            return;
        }
        cleanup.CreateFolders(aFolderPath);
        for (int index = 0; index < aFiles->Count(); ++index) {
            if (aTask->Canceled())
                throw EAbort();
            const Ref<YQuonFile> file = aFiles->Items(index);
            const QString path = FolderPathWithBackslash(aFolderPath) + file->Name();
            QuonLog()->Info(QStringLiteral("%s: SavingFile: \"%s\""), {aTask->Id(), path});
            // Never into an entry that was there: it may be the user's.
            cleanup.WriteFile(file->Content(), path);
        }
        QuonLog()->Info(QStringLiteral("%s: Successfuly saved"), {aTask->Id()});
        ScheduleDone(nullptr, aTask, anOnDone);
    } catch (...) {
        const QString description = ExceptionDescription(std::current_exception());
        QuonLog()->Warning(QStringLiteral("%s: %s"), {aTask->Id(), description});
        cleanup.RemoveAll();
        const Ref<YVellStringList> techDetails = TVellStringList::CreateWithItems(
            {FormatWithObjects(QStringLiteral("Target directory: \"%s\""), {aFolderPath}), description});
        ScheduleForeground(anOnFailed, SaveFilesError(kRes65081, aFolderPath, techDetails), aTask);
    }
}

} // namespace

Ref<YQuonTask> SaveFilesToFolder(const Ref<YQuonFileList>& aFiles, const QString& aFolderPath,
    const TQuonSaveFilesDone& anOnDone, const TQuonFailed& anOnFailed)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("SaveFilesToFolder"));
    QuonLog()->Separate(llInfo);
    QuonLog()->Notice(QStringLiteral("%s TargetFolder=\"%s\", Files=%o"), {task->Id(), aFolderPath, aFiles});
    VELL_ASSERT(aFiles);
    VELL_ASSERT(!aFolderPath.isEmpty());
    ScheduleBackground(nullptr, [aFiles, aFolderPath, task, anOnDone, anOnFailed] {
        SaveFiles(aFiles, aFolderPath, task, anOnDone, anOnFailed);
    });
    return task;
}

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
