/*
 * Runs SaveFilesToFolder on real temporary folders and checks the disk, the log and the callbacks
 * after a success, a failure or a cancel. File lists are built in memory or from files the tests
 * spool themselves; the fixture starts the saving and runs the loop until a callback has added to
 * fDoneCount or fErrors. These two collect over a whole test, so a test that saves again must
 * reset them first. Cancels are timed by the log: the capture holds the saving at a chosen line,
 * the test cancels, then releases it.
 */
#include "QuonFolders.h"
#include "QuonTestSupport.h"
#include "TQuonFile.h"
#include "TQuonFileList.h"
#include "TQuonSavedFiles.h"
#include "TVellData.h"
#include "TestFileSizeLimit.h"
#include "TestFiles.h"
#include "TestLogCapture.h"
#include "TestLoop.h"
#include "TestSupport.h"
#include "YQuonFriendlyError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <sys/stat.h>

namespace {

struct TFileSpec {
    // Appended to the target folder as it stands, so it may hold a folder part: "chýba/c.bin"
    // serves as a name that cannot be created.
    QString Name;
    QByteArray Content;
};

// A file that cannot be opened gives the text "<missing>" and not empty bytes, so a comparison
// tells a lost file from an empty one.
QByteArray ContentOf(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The status of what is at aPath; all zeros when there is nothing.
struct stat StatusOf(const QString& aPath)
{
    // The word struct is needed: the function stat hides the type of the same name.
    struct stat status { };
    if (::stat(QFile::encodeName(aPath).constData(), &status) != 0)
        return {};
    return status;
}

// The callbacks of a saving write into the fixture through its pointer, so a test has to see the
// saving end, by a callback or by the task's end, before it returns.
class SaveFilesToFolderTest : public ::testing::Test
{
protected:
    // Files named by aSpecs, each with its own content in memory.
    static Ref<YQuonFileList> FilesOf(const QList<TFileSpec>& aSpecs)
    {
        const Ref<YQuonFileList> files = TQuonFileList::Create();
        for (const TFileSpec& spec : aSpecs)
            files->Add(TQuonFile::Create(spec.Name, TVellData::CopiedFrom(spec.Content)));
        return files;
    }

    // Starts the save of aFiles into aFolder.
    Ref<YQuonTask> Start(const QString& aFolder, const Ref<YQuonFileList>& aFiles)
    {
        // Both callbacks add to what is there instead of setting a flag, so a saving that reports
        // twice before the check shows as a count of 2.
        return SaveFilesToFolder(
            aFiles, aFolder, [this] { ++fDoneCount; },
            [this](const Ref<YQuonFriendlyError>& anError) { fErrors += anError; });
    }

    Ref<YQuonTask> Start(const QString& aFolder, const QList<TFileSpec>& aSpecs)
    {
        return Start(aFolder, FilesOf(aSpecs));
    }

    // Saves and waits for the callback.
    void Save(const QString& aFolder, const Ref<YQuonFileList>& aFiles)
    {
        // The returned task is dropped here; the tests rely on the saving going on without it.
        Start(aFolder, aFiles);
        // A result left from an earlier saving ends this wait at once: with fDoneCount still 1 the
        // sum is above 0 before the new saving has run. A failed assertion leaves just this
        // function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RunLoopUntil([this] { return fDoneCount + fErrors.size() > 0; }));
    }

    void Save(const QString& aFolder, const QList<TFileSpec>& aSpecs) { Save(aFolder, FilesOf(aSpecs)); }

    // Cancels aTask once aLog holds it, lets it go on and waits for the end of its work.
    static void CancelWhenHeld(TTestLogCapture& aLog, const Ref<YQuonTask>& aTask)
    {
        ASSERT_TRUE(RunLoopUntil([&aLog] { return aLog.Held(); })) << aLog.Lines().join('\n').toStdString();
        bool ended = false;
        // Registered while the saving is still held, so its end cannot slip by before the test
        // listens. The end is awaited and not a callback, because a cancelled saving makes none.
        aTask->WhenEnded([&ended] { ended = true; });
        // The cancel has to come before the release; the other way round the saving could run on
        // past the point the test is about.
        aTask->Cancel();
        aLog.Release();
        ASSERT_TRUE(RunLoopUntil([&ended] { return ended; }));
    }

    // Five files a.bin to e.bin with different contents.
    static QList<TFileSpec> FiveFiles()
    {
        // Each content is the name followed by 1000 times its first letter, so a.bin has 5 + 1000
        // = 1005 bytes. Files swapped or cut short by a saving therefore show in a comparison.
        QList<TFileSpec> specs;
        for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin"})
            specs += {QString::fromLatin1(name), QByteArray(name) + QByteArray(1000, name[0])};
        return specs;
    }

    // Removed with its content when the fixture is destroyed; each test has its own.
    QTemporaryDir fRoot;
    int fDoneCount = 0;
    QList<Ref<YQuonFriendlyError>> fErrors;
};

} // namespace

// The plain success: three levels of folders are missing and have to be made, and the log has to
// tell the saving from its first line to its last.
TEST_F(SaveFilesToFolderTest, CreatesTheFolderWithTheFoldersAboveIt)
{
    // Capturing starts before the saving, as the check below wants the separator to be the very
    // first line.
    TTestLogCapture log(QuonLog());
    const QString folder = fRoot.filePath(QStringLiteral("Inštalácie/Alpha 10/verzia 10.01.000"));
    ASSERT_NO_FATAL_FAILURE(Save(folder, FiveFiles()));

    EXPECT_EQ(fDoneCount, 1);
    EXPECT_TRUE(fErrors.isEmpty());
    for (const TFileSpec& spec : FiveFiles())
        EXPECT_EQ(ContentOf(folder + QLatin1Char('/') + spec.Name), spec.Content) << spec.Name.toStdString();
    // Together with the comparison of the five contents this shows that no further entry, such as
    // a temporary one, stays behind.
    EXPECT_EQ(EntriesOf(folder).size(), 5);
    const QStringList lines = log.Lines();
    // Stops the test here when lines are missing, since the next checks index into the list.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("I separator"));
    EXPECT_TRUE(lines[1].startsWith("N SaveFilesToFolder TargetFolder=\"" + folder + "\", Files="))
        << lines[1].toStdString();
    EXPECT_TRUE(lines.contains("I SaveFilesToFolder: SavingFile: \"" + folder + "/c.bin\""))
        << lines.join("\n").toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("I SaveFilesToFolder: Successfuly saved"));
}

// Hidden entries do not make a folder count as occupied, so the saving has to go ahead beside
// them.
TEST_F(SaveFilesToFolderTest, WritesIntoAnExistingFolderThatHoldsOnlyHiddenEntries)
{
    ASSERT_TRUE(QDir(fRoot.path()).mkpath(QStringLiteral(".thumbnails")));
    QFile hidden(fRoot.filePath(QStringLiteral(".directory")));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();

    // The separator at the end of the folder's path is on purpose: the file must still land
    // directly in the folder.
    ASSERT_NO_FATAL_FAILURE(Save(fRoot.path() + QLatin1Char('/'), {{"setup.exe", "MZ"}}));

    EXPECT_EQ(fDoneCount, 1);
    EXPECT_EQ(ContentOf(fRoot.filePath(QStringLiteral("setup.exe"))), QByteArray("MZ"));
}

// A refusal is told apart from a failure: it has its own title and text and no technical details,
// and it leaves the folder untouched.
TEST_F(SaveFilesToFolderTest, RefusesAFolderWithVisibleEntries)
{
    // The angle brackets check the escaping: the solution is marked-up text, so the name has to
    // appear in it as "&lt;súbory&gt;".
    const QString folder = fRoot.filePath(QStringLiteral("Moje <súbory>"));
    // One visible folder is enough to refuse, even an empty one.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Staré")));

    ASSERT_NO_FATAL_FAILURE(Save(folder, {{"setup.exe", "MZ"}}));

    EXPECT_EQ(fDoneCount, 0);
    ASSERT_EQ(fErrors.size(), 1);
    const Ref<YQuonFriendlyError> error = fErrors[0];
    EXPECT_EQ(error->Identifier(), eiSaveFilesError);
    EXPECT_EQ(error->Title(), QStringLiteral("Priečinok nie je prázdny"));
    EXPECT_EQ(error->Solution(),
        QStringLiteral("Vybraný priečinok <font color=\"#0000A4\">Moje &lt;súbory&gt;</font> nie je prázdny Pre "
                       "uloženie inštalačných súborov je možné použiť iba prázdny priečionok, ktorý neobsahuje "
                       "žiadne súbory ani podpriečinky."));
    EXPECT_EQ(error->TechDetails()->Count(), 0);
    EXPECT_EQ(EntriesOf(folder), QStringList{"Staré"});
}

// A failed saving removes exactly what it created: its files and the folders it made, never an entry
// that was there before, not even one of the name of a file to be saved.
TEST_F(SaveFilesToFolderTest, FailureRemovesWhatTheSavingCreatedAndNothingElse)
{
    QFile blocker(fRoot.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly) && blocker.write("mine") == 4);
    blocker.close();
    QList<TFileSpec> thirdCannotBeWritten = FiveFiles();
    // A name below a folder that does not exist cannot be written.
    thirdCannotBeWritten[2].Name = QStringLiteral("chýba/c.bin");
    // Holds just a hidden folder, so the saving accepts it as empty and gets as far as writing,
    // where the size limit stops it.
    const QString fullDisk = fRoot.filePath(QStringLiteral("plný/cieľ"));
    ASSERT_TRUE(QDir().mkpath(fullDisk + QStringLiteral("/.cache")));
    const QString taken = fRoot.filePath(QStringLiteral("obsadené/cieľ"));
    ASSERT_TRUE(QDir().mkpath(taken));
    // Hidden for the same reason: a visible file would have the folder refused at the start, and
    // the clash of names would never be reached.
    QFile hidden(taken + QStringLiteral("/.b.bin"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly) && hidden.write("mine") == 4);
    hidden.close();

    const struct {
        const char* Name;
        QString Folder;
        QList<TFileSpec> Files;
        // Compared as the beginning of the second technical detail; whatever follows it is left
        // open.
        QString Cause;
        // 0: none; else no file may grow beyond this many bytes, as on a disk that fills up.
        rlim_t FileSizeLimit;
        // The entries left in the folder; none when the folder was new, as nothing of it may stay.
        std::optional<QStringList> Left;
    } cases[] = {
        {"the third of five files cannot be written", fRoot.filePath(QStringLiteral("nový/cieľ")), thirdCannotBeWritten,
            "EFileError: Cannot create file \"" + fRoot.filePath(QStringLiteral("nový/cieľ/chýba/c.bin")) + "\". ", 0,
            std::nullopt},
        {"the folder cannot be created", fRoot.filePath(QStringLiteral("blocker/cieľ")), FiveFiles(),
            QStringLiteral("ECreateDirectoryPathError: Cannot create some of the directories in path"), 0,
            std::nullopt},
        {"the disk is full in the middle of a file", fullDisk, {{"a.bin", "first"}, {"b.bin", QByteArray(1000, 'b')}},
            "EFileError: Cannot write file \"" + fullDisk + "/b.bin\". ", 100, QStringList{".cache"}},
        {"a hidden entry has the name of a file", taken, {{"a.bin", "first"}, {".b.bin", "second"}, {"c.bin", "third"}},
            "EFileError: Cannot create file \"" + taken + "/.b.bin\". ", 0, QStringList{".b.bin"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        fErrors.clear();
        {
            // Lives in a block of its own, so the limit object is gone before the checks and
            // before the next case writes its files.
            std::optional<TTestFileSizeLimit> limit;
            // With the limit of 100 bytes the 5 bytes of a.bin fit and the 1000 of b.bin do not.
            // The failure thus comes with one file complete and one begun, and both have to go.
            if (test.FileSizeLimit > 0) {
                // If the limit did not take hold, the saving would succeed and the case would test
                // nothing.
                ASSERT_TRUE(limit.emplace(test.FileSizeLimit).Applied());
            }
            ASSERT_NO_FATAL_FAILURE(Save(test.Folder, test.Files));
        }

        ASSERT_EQ(fErrors.size(), 1);
        const Ref<YQuonFriendlyError> error = fErrors[0];
        EXPECT_EQ(error->Identifier(), eiSaveFilesError);
        EXPECT_EQ(error->Title(), QStringLiteral("Chyba pri ukladaní inštalačných súborov"));
        // The text names the last component of the path, "cieľ" in each case; the full path is in
        // the first technical detail.
        EXPECT_TRUE(error->Solution().startsWith(QStringLiteral("Inštalačné súbory nebolo možné uložiť do vybraného "
                                                                "priečinka <font color=\"#0000A4\">cieľ</font>. "
                                                                "Uistite sa,")))
            << error->Solution().toStdString();
        ASSERT_EQ(error->TechDetails()->Count(), 2);
        EXPECT_EQ(error->TechDetails()->Items(0), "Target directory: \"" + test.Folder + "\"");
        EXPECT_TRUE(error->TechDetails()->Items(1).startsWith(test.Cause))
            << error->TechDetails()->Items(1).toStdString();
        // A folder that was there before must stay with exactly its old entries; a folder the
        // saving made, or could not make, must not exist.
        if (test.Left) {
            EXPECT_EQ(EntriesOf(test.Folder), *test.Left);
        } else {
            EXPECT_FALSE(QFileInfo::exists(test.Folder));
        }
    }
    EXPECT_EQ(fDoneCount, 0);
    // The loop looks at the target folder itself; this checks that the folder above it, made by
    // the same saving, went too.
    EXPECT_FALSE(QFileInfo::exists(fRoot.filePath(QStringLiteral("nový"))));
    // Existing is not enough for the entries that were in the way: their bytes must be the old
    // ones, neither emptied nor overwritten.
    EXPECT_EQ(ContentOf(fRoot.filePath(QStringLiteral("blocker"))), QByteArray("mine"));
    EXPECT_EQ(ContentOf(taken + QStringLiteral("/.b.bin")), QByteArray("mine"));
}

// The folder's name is a value put into the texts: a "|" in it is shown as it is.
TEST_F(SaveFilesToFolderTest, AFolderNameWithABarIsShownAsItIs)
{
    const QString occupied = fRoot.filePath(QStringLiteral("a|b"));
    ASSERT_TRUE(QDir().mkpath(occupied + QStringLiteral("/Staré")));
    QFile blocker(fRoot.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Two ways to fail, as the refusal and the failed saving build their texts separately; both
    // folders end in "a|b".
    const struct {
        const char* Name;
        QString Folder;
        QString Title;
    } cases[] = {
        {"occupied", occupied, QStringLiteral("Priečinok nie je prázdny")},
        {"cannot be created", fRoot.filePath(QStringLiteral("blocker/a|b")),
            QStringLiteral("Chyba pri ukladaní inštalačných súborov")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        fErrors.clear();
        ASSERT_NO_FATAL_FAILURE(Save(test.Folder, {{"setup.exe", "MZ"}}));

        ASSERT_EQ(fErrors.size(), 1);
        EXPECT_EQ(fErrors[0]->Title(), test.Title);
        EXPECT_TRUE(fErrors[0]->Solution().contains(QStringLiteral("<font color=\"#0000A4\">a|b</font>")))
            << fErrors[0]->Solution().toStdString();
    }
    EXPECT_EQ(fDoneCount, 0);
}

// A cancelled saving is silent: neither callback comes, so the test follows it by its log lines.
TEST_F(SaveFilesToFolderTest, CancelBetweenFilesRemovesWhatWasCreatedWithoutCallback)
{
    const QString folder = fRoot.filePath(QStringLiteral("nový/cieľ"));
    TTestLogCapture log(QuonLog());
    // The cancel comes while the second file is about to be written: it is written, the third is not.
    log.HoldAt("I SaveFilesToFolder: SavingFile: \"" + folder + "/b.bin\"");
    // Started after the hold is set; otherwise the saving could pass the line of b.bin before
    // anyone waits for it.
    const Ref<YQuonTask> task = Start(folder, {{"a.bin", "first"}, {"b.bin", "second"}, {"c.bin", "third"}});
    ASSERT_TRUE(RunLoopUntil([&log] { return log.Held(); })) << log.Lines().join('\n').toStdString();

    task->Cancel();
    log.Release();
    // With no callback to wait for, the line that tells of the disabled callback ends the wait,
    // and the disk is checked after it.
    EXPECT_TRUE(RunLoopUntil([&log] {
        return log.Lines().contains(QStringLiteral("W SaveFilesToFolder: Callback disabled (Canceled)"));
    })) << log.Lines().join('\n').toStdString();

    EXPECT_TRUE(log.Lines().contains(QStringLiteral("W SaveFilesToFolder: EAbort: Operation aborted")));
    // No line names c.bin, so the third file was not even begun; finding it absent from the disk
    // would not prove that, as the undoing removes files too.
    EXPECT_TRUE(log.Lines().filter(QStringLiteral("/c.bin\"")).isEmpty()) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(fDoneCount, 0);
    EXPECT_TRUE(fErrors.isEmpty());
    // The root is empty again, so the folders "nový" and "cieľ" are gone along with a.bin and
    // b.bin.
    EXPECT_TRUE(EntriesOf(fRoot.path()).isEmpty()) << EntriesOf(fRoot.path()).join(',').toStdString();
}

// Spooled files move into the target beside the files in memory: renamed on one file system, copied
// across file systems. A failure halfway leaves nothing in the target and every spooled file back in
// its spool, so that the same list can be saved again.
TEST_F(SaveFilesToFolderTest, SpooledFilesMoveInAllOrNothing)
{
    QTemporaryDir otherFileSystem(QStringLiteral("/dev/shm/zbernik-test-XXXXXX"));
    struct TCase {
        const char* Name;
        QString Spool;
        // Whether the saved file is expected to be the very same file on the disk, seen by its
        // inode number.
        bool Renamed;
    };
    QList<TCase> cases{{"one file system", fRoot.filePath(QStringLiteral("spool")), true}};
    // A rename works within one file system, and different device numbers tell that there are two.
    // Validity is asked first, since a folder that could not be made has no device number to
    // compare.
    const bool crossing
        = otherFileSystem.isValid() && StatusOf(otherFileSystem.path()).st_dev != StatusOf(fRoot.path()).st_dev;
    if (crossing)
        cases += {"across file systems", otherFileSystem.path(), false};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(QDir().mkpath(c.Spool));
        // Spooled a.bin, c.bin and e.bin; b.bin and d.bin in memory.
        const Ref<YQuonFileList> files = TQuonFileList::Create();
        const QList<TFileSpec> specs = FiveFiles();
        for (int index = 0; index < specs.size(); ++index) {
            const TFileSpec& spec = specs[index];
            // The odd positions, 1 and 3, are b.bin and d.bin. Mixing the two kinds makes the
            // saving switch between moving and writing within one list.
            if (index % 2 == 1) {
                files->Add(TQuonFile::Create(spec.Name, TVellData::CopiedFrom(spec.Content)));
                continue;
            }
            // The spooled files are called "0", "2" and "4", so the names found in the target can
            // come just from the list.
            const QString path = c.Spool + QStringLiteral("/%1").arg(index);
            QFile spooled(path);
            // The file is closed at the end of this pass of the loop, which brings buffered bytes
            // to the disk before the saving moves it.
            ASSERT_TRUE(spooled.open(QIODevice::WriteOnly) && spooled.write(spec.Content) == spec.Content.size());
            files->Add(TQuonFile::CreateSpooled(spec.Name, path, spec.Content.size(), nullptr));
        }
        // The path is asked of the list again on each call: after a failure the list's own entries
        // must lead to complete files, or it could not be saved again.
        const auto spoolHoldsAll = [&] {
            for (int index = 0; index < specs.size(); index += 2)
                EXPECT_EQ(ContentOf(files->Items(index)->Path()), specs[index].Content) << index;
        };
        // Resets both results first, so that the error of the failing run before it does not end
        // the wait early.
        const auto save = [&](const QString& aFolder) {
            fDoneCount = 0;
            fErrors.clear();
            SaveFilesToFolder(
                files, aFolder, [this] { ++fDoneCount; },
                [this](const Ref<YQuonFriendlyError>& anError) { fErrors += anError; });
            ASSERT_TRUE(RunLoopUntil([this] { return fDoneCount + fErrors.size() > 0; }));
        };

        // The fourth file's name is taken by a hidden entry of the target.
        const QString taken = fRoot.filePath(QStringLiteral("obsadené"));
        ASSERT_TRUE(QDir().mkpath(taken));
        const Ref<YQuonFileList> failing = TQuonFileList::Create();
        failing->AddItemsFrom(files);
        // The order becomes a.bin, b.bin, c.bin, .user, d.bin, e.bin. When .user fails, a.bin and
        // c.bin have left the spool and must return, b.bin must be deleted, and e.bin has not been
        // moved yet.
        failing->Insert(3, TQuonFile::Create(QStringLiteral(".user"), TVellData::CopiedFrom("x")));
        QFile user(taken + QStringLiteral("/.user"));
        ASSERT_TRUE(user.open(QIODevice::WriteOnly) && user.write("mine") == 4);
        user.close();
        fErrors.clear();
        // Success has no callback here, so the wait that follows ends on an error or fails the
        // test.
        SaveFilesToFolder(
            failing, taken, nullptr, [this](const Ref<YQuonFriendlyError>& anError) { fErrors += anError; });
        ASSERT_TRUE(RunLoopUntil([this] { return !fErrors.isEmpty(); }));
        EXPECT_EQ(fErrors[0]->Identifier(), eiSaveFilesError);
        EXPECT_EQ(EntriesOf(taken), QStringList{QStringLiteral(".user")});
        EXPECT_EQ(ContentOf(taken + QStringLiteral("/.user")), QByteArray("mine"));
        spoolHoldsAll();

        const QString target = fRoot.filePath(QStringLiteral("cieľ ") + QString::fromLatin1(c.Name));
        // Read before the saving, because afterwards the spooled path no longer exists.
        const ino_t firstInode = StatusOf(files->Items(0)->Path()).st_ino;
        ASSERT_NO_FATAL_FAILURE(save(target));
        ASSERT_EQ(fDoneCount, 1) << (fErrors.isEmpty() ? "" : fErrors[0]->Info().toStdString());
        for (const TFileSpec& spec : specs)
            EXPECT_EQ(ContentOf(target + u'/' + spec.Name), spec.Content) << spec.Name.toStdString();
        EXPECT_TRUE(EntriesOf(c.Spool).isEmpty()) << EntriesOf(c.Spool).join(',').toStdString();
        // A rename keeps the inode and a copy makes a new file, so this tells which way the file
        // went; the contents are the same either way.
        EXPECT_EQ(StatusOf(target + QStringLiteral("/a.bin")).st_ino == firstInode, c.Renamed);
        QDir(taken).removeRecursively();
    }
    // Skipping comes after the loop, so the case on one file system has been checked in any event.
    if (!crossing)
        GTEST_SKIP() << "/dev/shm is no second file system here: the copy across file systems was not tried";
}

// Saved files are the user's: renamed or copied from the owner-only spool or written from memory,
// each has the mode of a new file of the user; a file that goes back to the spool is owner-only again.
TEST_F(SaveFilesToFolderTest, SavedFilesHaveTheModeOfTheUsersNewFiles)
{
    QTemporaryDir otherFileSystem(QStringLiteral("/dev/shm/zbernik-test-XXXXXX"));
    const QString spool = fRoot.filePath(QStringLiteral("spool"));
    ASSERT_TRUE(QDir().mkpath(spool));
    const bool crossing
        = otherFileSystem.isValid() && StatusOf(otherFileSystem.path()).st_dev != StatusOf(fRoot.path()).st_dev;
    // The file is made with mode 0600, as in an owner-only spool. Neither mask used below takes
    // away the owner's bits, so the starting mode is the same in both cases.
    const auto spooled = [](const QString& aPath) {
        QFile file(aPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner) && file.write("MZ") == 2);
        return TQuonFile::CreateSpooled(QFileInfo(aPath).fileName(), aPath, 2, nullptr);
    };

    // A new file asks for 0666 and the mask takes bits away: 0666 without 022 is 0644, and without
    // 077 it is 0600.
    const struct {
        mode_t Mask;
        int Mode;
    } cases[] = {{022, 0644}, {077, 0600}};
    for (const auto& test : cases) {
        SCOPED_TRACE(QString::number(test.Mask, 8).toStdString());
        // The mask belongs to the whole process, so it also applies to files the saving creates on
        // another thread; it stays for the rest of this case.
        const ScopedUmask mask(test.Mask);
        const Ref<YQuonFileList> files = TQuonFileList::Create();
        files->Add(spooled(spool + QStringLiteral("/renamed.exe")));
        if (crossing)
            files->Add(spooled(otherFileSystem.filePath(QStringLiteral("copied.cab"))));
        files->Add(TQuonFile::Create(QStringLiteral("popis.html"), TVellData::CopiedFrom("<html>")));
        // The mask is written in decimal here, which gives "cieľ 18" and "cieľ 63", a separate
        // target for each case.
        const QString target = fRoot.filePath(QStringLiteral("cieľ %1").arg(test.Mask));

        // The last file's name is taken by a hidden entry: the renamed file goes back.
        ASSERT_TRUE(QDir().mkpath(target));
        // The temporary object creates an empty file and closes it at the end of the statement.
        ASSERT_TRUE(QFile(target + QStringLiteral("/.x")).open(QIODevice::WriteOnly));
        const Ref<YQuonFileList> failing = TQuonFileList::Create();
        failing->AddItemsFrom(files);
        // Added last, so the other files are already in the target when this one fails and the
        // taking back has real work to do.
        failing->Add(TQuonFile::Create(QStringLiteral(".x"), TVellData::CopiedFrom("x")));
        fDoneCount = 0;
        fErrors.clear();
        ASSERT_NO_FATAL_FAILURE(Save(target, failing));
        ASSERT_EQ(fErrors.size(), 1);
        // Owner-only even under mask 022, where a saved file is 0644: the mode has to be put back
        // together with the place.
        EXPECT_EQ(FileMode(spool + QStringLiteral("/renamed.exe")), 0600);

        fErrors.clear();
        // Saves into the same target again. The file .x is still there but hidden, so the folder
        // passes as empty.
        ASSERT_NO_FATAL_FAILURE(Save(target, files));
        ASSERT_EQ(fDoneCount, 1) << (fErrors.isEmpty() ? "" : fErrors[0]->Info().toStdString());
        for (const QString& name : EntriesOf(target)) {
            // The file .x is the test's own and not a saved one.
            if (name != QStringLiteral(".x")) {
                EXPECT_EQ(FileMode(target + u'/' + name), test.Mode) << name.toStdString();
            }
        }
        // The file .x, renamed.exe and popis.html make 3; copied.cab is the fourth when there is a
        // second file system.
        EXPECT_EQ(EntriesOf(target).size(), crossing ? 4 : 3);
    }
    if (!crossing)
        GTEST_SKIP() << "/dev/shm is no second file system here: the copy across file systems was not tried";
}

// A cancel while the last file is being copied from another file system stops the copy: nothing of
// the saving is left in the target, the spool holds every file, no callback comes, and the task's
// end comes after all that.
TEST_F(SaveFilesToFolderTest, CancelDuringACopyAcrossFileSystemsTakesEverythingBack)
{
    QTemporaryDir spool(QStringLiteral("/dev/shm/zbernik-test-XXXXXX"));
    if (!spool.isValid() || StatusOf(spool.path()).st_dev == StatusOf(fRoot.path()).st_dev)
        GTEST_SKIP() << "/dev/shm is no second file system here: no copy across file systems to cancel";
    // The big one takes several steps of a copy.
    const QList<TFileSpec> specs{{"a.bin", "first"}, {"big.bin", QByteArray(9 << 20, 'b')}};
    const Ref<YQuonFileList> files = TQuonFileList::Create();
    for (const TFileSpec& spec : specs) {
        const QString path = spool.filePath(spec.Name);
        QFile spooled(path);
        ASSERT_TRUE(spooled.open(QIODevice::WriteOnly) && spooled.write(spec.Content) == spec.Content.size());
        files->Add(TQuonFile::CreateSpooled(spec.Name, path, spec.Content.size(), nullptr));
    }
    const QString folder = fRoot.filePath(QStringLiteral("nový/cieľ"));
    TTestLogCapture log(QuonLog());
    // Held at the line of big.bin, with a.bin already in the target. After the release the copy of
    // the 9 MiB starts with the cancel pending and has to notice it on the way.
    log.HoldAt("I SaveFilesToFolder: SavingFile: \"" + folder + "/big.bin\"");
    ASSERT_NO_FATAL_FAILURE(CancelWhenHeld(log, Start(folder, files)));

    EXPECT_TRUE(log.Lines().contains(QStringLiteral("W SaveFilesToFolder: EAbort: Operation aborted")))
        << log.Lines().join('\n').toStdString();
    EXPECT_EQ(fDoneCount, 0);
    EXPECT_TRUE(fErrors.isEmpty());
    // The spool lies outside the root here, so the root has to be completely empty, without
    // "nový".
    EXPECT_TRUE(EntriesOf(fRoot.path()).isEmpty()) << EntriesOf(fRoot.path()).join(',').toStdString();
    // This includes a.bin, which had already reached the target: its spooled file must be there
    // with its bytes whatever the copy did with it.
    for (int index = 0; index < specs.size(); ++index)
        EXPECT_EQ(ContentOf(files->Items(index)->Path()), specs[index].Content) << index;
}

// The saving commits once every file is in place: a cancel that comes before, as the last file is
// put there, takes everything back with no callback; one that comes after has no effect, and the
// saving ends as done.
TEST_F(SaveFilesToFolderTest, ACancelIsHonouredUntilTheSavingCommits)
{
    const struct {
        const char* Name;
        // Where the saving waits for the cancel.
        QString HeldAt;
        // Whether the saving is expected to end as done in spite of the cancel; the expected
        // callback count and the places of the files follow from it.
        bool Saved;
    } cases[] = {
        {"as the last file is put there", QStringLiteral("I SaveFilesToFolder: SavingFile: \".*/b\\.bin\""), false},
        {"once committed", QStringLiteral("I SaveFilesToFolder: Successfuly saved"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString spool = fRoot.filePath(QStringLiteral("spool"));
        ASSERT_TRUE(QDir().mkpath(spool));
        const Ref<YQuonFileList> files = TQuonFileList::Create();
        for (const TFileSpec& spec : QList<TFileSpec>{{"a.bin", "first"}, {"b.bin", "second"}}) {
            const QString path = spool + u'/' + spec.Name;
            // Opened for writing from scratch: the cancelled first case leaves its files in the
            // spool, and the second writes them anew.
            QFile spooled(path);
            ASSERT_TRUE(spooled.open(QIODevice::WriteOnly) && spooled.write(spec.Content) == spec.Content.size());
            files->Add(TQuonFile::CreateSpooled(spec.Name, path, spec.Content.size(), nullptr));
        }
        const QString folder = fRoot.filePath(QStringLiteral("nový/cieľ"));
        fDoneCount = 0;
        TTestLogCapture log(QuonLog());
        // Matched as a pattern, so the folder's path need not be spelled out; the dot of the file
        // name is escaped for that reason.
        log.HoldAtMatch(c.HeldAt);
        ASSERT_NO_FATAL_FAILURE(CancelWhenHeld(log, Start(folder, files)));

        // The task's end has been seen by now, so this also demands that the callback of a
        // committed saving comes before that end.
        EXPECT_EQ(fDoneCount, c.Saved ? 1 : 0);
        EXPECT_TRUE(fErrors.isEmpty());
        // The files are in exactly one of two places, the target or the spool, never in both or
        // split between them.
        EXPECT_EQ(EntriesOf(folder), c.Saved ? QStringList({"a.bin", "b.bin"}) : QStringList());
        EXPECT_EQ(EntriesOf(spool), c.Saved ? QStringList() : QStringList({"a.bin", "b.bin"}));
        // Tells a removed folder from an empty one: after the cancel "nový" itself must be missing
        // from the root.
        EXPECT_EQ(EntriesOf(fRoot.path()), c.Saved ? QStringList({"nový", "spool"}) : QStringList{"spool"});
        QDir(fRoot.filePath(QStringLiteral("nový"))).removeRecursively();
    }
}

// A renamed file that cannot go back, its spool gone, stays in the target: it is the only copy.
TEST_F(SaveFilesToFolderTest, TakingBackKeepsAMovedFileThatCannotGoBack)
{
    const QString spool = fRoot.filePath(QStringLiteral("spool"));
    ASSERT_TRUE(QDir().mkpath(spool));
    QFile spooled(spool + QStringLiteral("/1"));
    ASSERT_TRUE(spooled.open(QIODevice::WriteOnly) && spooled.write("downloaded") == 10);
    spooled.close();
    const QString target = fRoot.filePath(QStringLiteral("a.bin"));

    // Used directly and not through a saving, because the spool has to vanish between the move and
    // the undoing.
    TQuonSavedFiles saved;
    saved.MoveFile(spooled.fileName(), target);
    // This removes just an empty folder, so its success also shows that the file has really left
    // the spool.
    ASSERT_TRUE(QDir().rmdir(spool));
    // There is no folder to return the file to. Deleting the target here, as is right for a
    // written file, would lose the downloaded bytes for good.
    saved.Undo();

    EXPECT_EQ(ContentOf(target), QByteArray("downloaded"));
}

// The first call has no list, the second an empty folder path. Both must fail before
// SaveFilesToFolder returns, since FailsAssertion catches what is thrown during the call and would
// miss a failure later in the loop.
TEST_F(SaveFilesToFolderTest, ArgumentsAreChecked)
{
    EXPECT_TRUE(FailsAssertion([this] { SaveFilesToFolder(nullptr, fRoot.path(), nullptr, nullptr); }));
    EXPECT_TRUE(FailsAssertion([] { SaveFilesToFolder(TQuonFileList::Create(), QString(), nullptr, nullptr); }));
}
