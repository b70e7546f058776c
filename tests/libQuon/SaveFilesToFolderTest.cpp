#include "QuonFolders.h"
#include "QuonTestSupport.h"
#include "TQuonFile.h"
#include "TQuonFileList.h"
#include "TVellData.h"
#include "TestLogCapture.h"
#include "TestLoop.h"
#include "TestSupport.h"
#include "YQuonFriendlyError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TFileSpec {
    QString Name;
    QByteArray Content;
};

QByteArray ContentOf(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The visible and hidden entries of a folder, sorted.
QStringList EntriesOf(const QString& aFolder)
{
    return QDir(aFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class SaveFilesToFolderTest : public ::testing::Test
{
protected:
    // Starts the save of files named by aSpecs (each with its own content) into aFolder.
    Ref<YQuonTask> Start(const QString& aFolder, const QList<TFileSpec>& aSpecs)
    {
        const Ref<YQuonFileList> files = TQuonFileList::Create();
        for (const TFileSpec& spec : aSpecs)
            files->Add(TQuonFile::Create(spec.Name, TVellData::CopiedFrom(spec.Content)));
        return SaveFilesToFolder(
            files, aFolder, [this] { ++fDoneCount; },
            [this](const Ref<YQuonFriendlyError>& anError) { fErrors += anError; });
    }

    // Saves and waits for the callback.
    void Save(const QString& aFolder, const QList<TFileSpec>& aSpecs)
    {
        Start(aFolder, aSpecs);
        ASSERT_TRUE(RunLoopUntil([this] { return fDoneCount + fErrors.size() > 0; }));
    }

    // Five files a.bin to e.bin with different contents.
    static QList<TFileSpec> FiveFiles()
    {
        QList<TFileSpec> specs;
        for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin"})
            specs += {QString::fromLatin1(name), QByteArray(name) + QByteArray(1000, name[0])};
        return specs;
    }

    QTemporaryDir fRoot;
    int fDoneCount = 0;
    QList<Ref<YQuonFriendlyError>> fErrors;
};

} // namespace

TEST_F(SaveFilesToFolderTest, CreatesTheFolderWithTheFoldersAboveIt)
{
    TTestLogCapture log(QuonLog());
    const QString folder = fRoot.filePath(QStringLiteral("Inštalácie/Alpha 10/verzia 10.01.000"));
    ASSERT_NO_FATAL_FAILURE(Save(folder, FiveFiles()));

    EXPECT_EQ(fDoneCount, 1);
    EXPECT_TRUE(fErrors.isEmpty());
    for (const TFileSpec& spec : FiveFiles())
        EXPECT_EQ(ContentOf(folder + QLatin1Char('/') + spec.Name), spec.Content) << spec.Name.toStdString();
    EXPECT_EQ(EntriesOf(folder).size(), 5);
    const QStringList lines = log.Lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("I separator"));
    EXPECT_TRUE(lines[1].startsWith("N SaveFilesToFolder TargetFolder=\"" + folder + "\", Files="))
        << lines[1].toStdString();
    EXPECT_TRUE(lines.contains("I SaveFilesToFolder: SavingFile: \"" + folder + "/c.bin\""))
        << lines.join("\n").toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("I SaveFilesToFolder: Successfuly saved"));
}

TEST_F(SaveFilesToFolderTest, WritesIntoAnExistingFolderThatHoldsOnlyHiddenEntries)
{
    ASSERT_TRUE(QDir(fRoot.path()).mkpath(QStringLiteral(".thumbnails")));
    QFile hidden(fRoot.filePath(QStringLiteral(".directory")));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();

    ASSERT_NO_FATAL_FAILURE(Save(fRoot.path() + QLatin1Char('/'), {{"setup.exe", "MZ"}}));

    EXPECT_EQ(fDoneCount, 1);
    EXPECT_EQ(ContentOf(fRoot.filePath(QStringLiteral("setup.exe"))), QByteArray("MZ"));
}

TEST_F(SaveFilesToFolderTest, RefusesAFolderWithVisibleEntries)
{
    const QString folder = fRoot.filePath(QStringLiteral("Moje <súbory>"));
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

TEST_F(SaveFilesToFolderTest, FailureRemovesTheFilesWrittenAndKeepsTheFolders)
{
    QFile blocker(fRoot.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QList<TFileSpec> thirdCannotBeWritten = FiveFiles();
    // A name below a folder that does not exist cannot be written.
    thirdCannotBeWritten[2].Name = QStringLiteral("chýba/c.bin");
    // A disk that fills up while the second file is written.
    const QString fullDisk = fRoot.filePath(QStringLiteral("plný/cieľ"));
    ASSERT_TRUE(QDir().mkpath(fullDisk));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), fullDisk + QStringLiteral("/.b.bin")));

    const struct {
        const char* Name;
        QString Folder;
        QList<TFileSpec> Files;
        QString Cause;
    } cases[] = {
        {"the third of five files cannot be written", fRoot.filePath(QStringLiteral("nový/cieľ")), thirdCannotBeWritten,
            QStringLiteral("EFileError: ")},
        {"the folder cannot be created", fRoot.filePath(QStringLiteral("blocker/cieľ")), FiveFiles(),
            QStringLiteral("ECreateDirectoryPathError: Cannot create some of the directories in path")},
        {"the disk is full in the middle of a file", fullDisk, {{"a.bin", "first"}, {".b.bin", "second"}},
            QStringLiteral("EFileError: ")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        fErrors.clear();
        ASSERT_NO_FATAL_FAILURE(Save(test.Folder, test.Files));

        ASSERT_EQ(fErrors.size(), 1);
        const Ref<YQuonFriendlyError> error = fErrors[0];
        EXPECT_EQ(error->Identifier(), eiSaveFilesError);
        EXPECT_EQ(error->Title(), QStringLiteral("Chyba pri ukladaní inštalačných súborov"));
        EXPECT_TRUE(error->Solution().startsWith(QStringLiteral("Inštalačné súbory nebolo možné uložiť do vybraného "
                                                                "priečinka <font color=\"#0000A4\">cieľ</font>. "
                                                                "Uistite sa,")))
            << error->Solution().toStdString();
        ASSERT_EQ(error->TechDetails()->Count(), 2);
        EXPECT_EQ(error->TechDetails()->Items(0), "Target directory: \"" + test.Folder + "\"");
        EXPECT_TRUE(error->TechDetails()->Items(1).startsWith(test.Cause))
            << error->TechDetails()->Items(1).toStdString();
        EXPECT_TRUE(EntriesOf(test.Folder).isEmpty()) << EntriesOf(test.Folder).join(',').toStdString();
    }
    EXPECT_EQ(fDoneCount, 0);
    EXPECT_TRUE(QFileInfo(fRoot.filePath(QStringLiteral("nový/cieľ"))).isDir());
}

TEST_F(SaveFilesToFolderTest, CancelBetweenFilesRemovesWhatWasWrittenWithoutCallback)
{
    // The second file is a pipe: writing it waits until the test reads, so the cancel comes while
    // the save is between its first and its third file.
    const QString pipe = fRoot.filePath(QStringLiteral(".pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    TTestLogCapture log(QuonLog());
    const Ref<YQuonTask> task = Start(fRoot.path(), {{"a.bin", "first"}, {".pipe", "second"}, {"c.bin", "third"}});
    ASSERT_TRUE(RunLoopUntil([this] { return QFileInfo::exists(fRoot.filePath(QStringLiteral("a.bin"))); }));

    task->Cancel();
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const bool ended = RunLoopUntil(
        [&log] { return log.Lines().contains(QStringLiteral("W SaveFilesToFolder: Callback disabled (Canceled)")); });
    ::close(reader);

    EXPECT_TRUE(ended) << log.Lines().join('\n').toStdString();
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("W SaveFilesToFolder: EAbort: Operation aborted")));
    EXPECT_EQ(fDoneCount, 0);
    EXPECT_TRUE(fErrors.isEmpty());
    EXPECT_TRUE(EntriesOf(fRoot.path()).isEmpty()) << EntriesOf(fRoot.path()).join(',').toStdString();
}

TEST_F(SaveFilesToFolderTest, ArgumentsAreChecked)
{
    EXPECT_TRUE(FailsAssertion([this] { SaveFilesToFolder(nullptr, fRoot.path(), nullptr, nullptr); }));
    EXPECT_TRUE(FailsAssertion([] { SaveFilesToFolder(TQuonFileList::Create(), QString(), nullptr, nullptr); }));
}
