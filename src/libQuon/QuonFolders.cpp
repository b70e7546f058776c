/*
 * Saves a list of files into a folder as one transaction, and answers questions about folders
 * around such a saving. SaveFilesToFolder logs, asserts and starts the task; SaveFiles does the
 * work in the background and records what it makes in one TQuonSavedFiles, so that an exception, a
 * cancel included, ends in a single Undo. The outcome goes back through ScheduleDone or
 * ScheduleForeground. Emptiness checks hold only for the moment they run, so SaveFiles tests the
 * folder itself before it creates anything.
 */
#include "QuonFolders.h"

#include "Coop.h"
#include "EAbort.h"
#include "Environment.h"
#include "ExceptionDescription.h"
#include "QuonFileManager.h"
#include "QuonTexts.h"
#include "TQuonFile.h"
#include "TQuonFileList.h"
#include "TQuonFriendlyError.h"
#include "TQuonSavedFiles.h"
#include "TQuonTask.h"
#include "TVellStringList.h"
#include "Vell.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

const QChar kSeparator = QDir::separator();

// The background part of SaveFilesToFolder.
void SaveFiles(const Ref<YQuonFileList>& aFiles, const QString& aFolderPath, TQuonTargetFolder aTargetFolder,
    const Ref<YQuonInternalTask>& aTask, const TQuonSaveFilesDone& anOnDone, const TQuonFailed& anOnFailed)
{
    // Declared outside the try block, because the handler needs it for Undo. The lambda may hold
    // aTask by reference, as saved does not outlive this call.
    TQuonSavedFiles saved([&aTask] { return aTask->Canceled(); });
    try {
        if (!IsFolderUsable(aFolderPath)) {
            // Nothing was created yet, so this way out needs no Undo and leaves the folder as it
            // is, even one of tfMadeForSaving.
            ScheduleForeground(anOnFailed, SaveFilesError(kRes65080, aFolderPath, TVellStringList::Create()), aTask);
            return;
        }
        saved.CreateFolders(aFolderPath);
        for (int index = 0; index < aFiles->Count(); ++index) {
            // A cancel takes the same way as a failed write: the exception reaches the handler,
            // which undoes the files saved so far.
            if (aTask->Canceled())
                throw EAbort();
            const Ref<YQuonFile> file = aFiles->Items(index);
            const QString path = FolderPathWithBackslash(aFolderPath) + file->Name();
            QuonLog()->Info(QStringLiteral("%s: SavingFile: \"%s\""), {aTask->Id(), path});
            // Never into an entry that was there: it may be the user's.
            if (file->Content())
                saved.WriteFile(file->Content(), path);
            else
                saved.MoveFile(file->Path(), path);
        }
        // Must come before the task commits: if flushing fails, the handler can still take
        // everything back.
        saved.Flush();
        // The one point after which a cancel comes too late: the saving stands, and its done callback comes.
        if (!aTask->Commit())
            throw EAbort();
        saved.Commit();
        QuonLog()->Info(QStringLiteral("%s: Successfuly saved"), {aTask->Id()});
        ScheduleDone(nullptr, aTask, anOnDone);
    } catch (...) {
        const QString description = ExceptionDescription(std::current_exception());
        QuonLog()->Warning(QStringLiteral("%s: %s"), {aTask->Id(), description});
        saved.Undo();
        // Never recursive: what else is in it is not the saving's to remove.
        if (aTargetFolder == tfMadeForSaving)
            QDir().rmdir(aFolderPath);
        const Ref<YVellStringList> techDetails = TVellStringList::CreateWithItems(
            {FormatWithObjects(QStringLiteral("Target directory: \"%s\""), {aFolderPath}), description});
        ScheduleForeground(anOnFailed, SaveFilesError(kRes65081, aFolderPath, techDetails), aTask);
    }
}

} // namespace

Ref<YQuonFileList> SavedFilesIn(const Ref<YQuonFileList>& aFiles, const QString& aFolderPath)
{
    const Ref<YQuonFileList> saved = TQuonFileList::Create();
    for (int index = 0; index < aFiles->Count(); ++index) {
        const QString name = aFiles->Items(index)->Name();
        const QString path = FolderPathWithBackslash(aFolderPath) + name;
        // The size is read from the disk now, so call this after the saving; QFileInfo gives 0 for
        // a file that is not there.
        saved->Add(TQuonFile::CreateSpooled(name, path, QFileInfo(path).size(), nullptr));
    }
    return saved;
}

Ref<YQuonFriendlyError> SaveFilesError(
    QStringView aTitledSolution, const QString& aFolderPath, const Ref<YVellStringList>& aTechDetails)
{
    return TQuonFriendlyError::Create(
        eiSaveFilesError, aTitledSolution.toString(), aTechDetails, {HighlightHtml(FolderDisplayName(aFolderPath))});
}

Ref<YQuonFriendlyError> SpoolWriteError(const QString& aParentFolder, const Ref<YVellStringList>& aTechDetails)
{
    // The whole path: the temporary folder's last name alone does not tell which disk is full.
    return TQuonFriendlyError::Create(eiSaveFilesError, kSpoolWriteError.toString(), aTechDetails,
        {HighlightHtml(QDir::toNativeSeparators(QDir::cleanPath(aParentFolder)))});
}

Ref<YQuonTask> SaveFilesToFolder(const Ref<YQuonFileList>& aFiles, const QString& aFolderPath,
    const TQuonSaveFilesDone& anOnDone, const TQuonFailed& anOnFailed, TQuonTargetFolder aTargetFolder)
{
    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("SaveFilesToFolder"));
    QuonLog()->Separate(llInfo);
    QuonLog()->Notice(QStringLiteral("%s TargetFolder=\"%s\", Files=%o"), {task->Id(), aFolderPath, aFiles});
    VELL_ASSERT(aFiles);
    VELL_ASSERT(!aFolderPath.isEmpty());
    // Everything is captured by value: the lambda runs on another thread, possibly after the
    // caller's arguments are gone.
    task->RunInBackground(nullptr, [aFiles, aFolderPath, aTargetFolder, task, anOnDone, anOnFailed] {
        SaveFiles(aFiles, aFolderPath, aTargetFolder, task, anOnDone, anOnFailed);
    });
    return task;
}

QString FolderDisplayName(const QString& aPath)
{
    // On Linux "/home/ana/Setup/" loses its last separator and gives "Setup". "/" becomes empty,
    // so the name is empty too and the path itself is returned. Without a separator lastIndexOf
    // gives -1, and mid(0) keeps the whole text.
    const QString path = aPath.endsWith(kSeparator) ? aPath.chopped(1) : aPath;
    const QString name = path.mid(path.lastIndexOf(kSeparator) + 1);
    return name.isEmpty() ? FolderPathWithBackslash(aPath) : name;
}

bool IsFolderEmpty(const QString& aPath)
{
    // Hidden and system entries are listed too, so that the name alone decides: ".directory" is
    // passed over, while a file hidden by a Windows attribute still counts as content.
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
    // When "Setup" and "Setup (1)" both hold files, the result is "Setup (2)". An existing empty
    // folder is taken as it is. The name is not reserved, as nothing is created here.
    for (int number = 1; !IsFolderUsable(parent + name); ++number)
        name = FormatWithObjects(QStringLiteral("%s (%d)"), {aBaseName, number});
    return name;
}

void ShowFolderInFileManager(const QString& aPath, const TOpenUrl& anOpenUrl, const TFolderShown& anOnDone)
{
    // Copies the callback, since the file manager's answer may come after this function has
    // returned.
    const auto done = [anOnDone](bool aShown) {
        if (anOnDone)
            anOnDone(aShown);
    };
    if (!QFileInfo(aPath).isDir()) {
        done(false);
        return;
    }
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(aPath).absoluteFilePath());
    // anOpenUrl is called only when the file manager did not answer, so the folder is not opened
    // twice.
    AskFileManagerToShow(
        folder, [folder, anOpenUrl, done](bool anAnswered) { done(anAnswered || (anOpenUrl && anOpenUrl(folder))); });
}
