/*
 * Checks reading and writing of data buffers with real files in a temporary folder. A test puts
 * files in place with Prepare, runs the call and compares the content afterwards; several also
 * compare the names in the folder, so that a leftover temporary file or an unwanted new one shows
 * up. File modes, system error texts and dangling links are part of what is expected. Failures are
 * recognised by their message, which names the path concerned.
 */
#include "DataTestSupport.h"
#include "EFileError.h"
#include "TVellData.h"
#include "TestFileSizeLimit.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace {

class TVellDataFileTest : public ::testing::Test
{
protected:
    QString PathOf(const QString& aName) const { return fFolder.filePath(aName); }

    void Prepare(const QString& aName, const QByteArray& aContent) const
    {
        QFile file(PathOf(aName));
        // An ASSERT here returns from Prepare only; the test goes on with the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aContent), aContent.size());
    }

    QByteArray Content(const QString& aName) const
    {
        QFile file(PathOf(aName));
        // The marker keeps a missing file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The names in the folder, temporary files and dangling links included.
    QStringList Names() const
    {
        // QDir::System is what brings in dangling links. The names come sorted, so tests can
        // compare whole lists.
        return QDir(fFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

private:
    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    QTemporaryDir fFolder;
};

} // namespace

TEST_F(TVellDataFileTest, ReadsAWholeFile)
{
    // The length 2 is given because the literal holds a zero byte, at which the constructor would
    // otherwise stop. The file has 5002 bytes.
    const QByteArray content = QByteArray(5000, 'x') + QByteArray("\0\xff", 2);
    Prepare(QStringLiteral("in.bin"), content);
    EXPECT_EQ(TVellData::ReadedFromFile(PathOf(QStringLiteral("in.bin")))->Bytes(), content);
    Prepare(QStringLiteral("empty.bin"), QByteArray());
    // An empty file is no error but a buffer of size 0.
    EXPECT_EQ(TVellData::ReadedFromFile(PathOf(QStringLiteral("empty.bin")))->Size(), 0);
}

TEST_F(TVellDataFileTest, ReadingAMissingFileFailsAndLeavesTheBuffer)
{
    const Ref<YVellData> data = DataOf("kept");
    const QString path = PathOf(QStringLiteral("missing.bin"));
    // The system's reason follows this start of the message and is not compared here.
    EXPECT_TRUE(MessageOf<EFileError>([&] {
        data->ReadFromFile(path);
    }).startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)));
    EXPECT_EQ(data->Bytes(), "kept");
}

// Under the usual mask a written file is readable by all; woPrivate leaves it to its owner, also a file
// that was there before with wider rights.
TEST_F(TVellDataFileTest, PlainAndAppendingWrites)
{
    // The old content of ten bytes is longer than the new one on purpose: a file that was not cut
    // would read "abc3456789". Appending to "01" gives "01abc".
    struct {
        const char* name;
        TVellDataWritingOptions options;
        const char* before; // nullptr: no file
        QByteArray after;
        int mode;
    } const cases[] = {
        {"create", {}, nullptr, "abc", 0644},
        {"overwrite a longer file", {}, "0123456789", "abc", 0644},
        {"append to a file", woAppend, "01", "01abc", 0644},
        {"append creates a file", woAppend, nullptr, "abc", 0644},
        {"atomically create", woAtomically, nullptr, "abc", 0644},
        {"atomically replace", woAtomically, "0123456789", "abc", 0644},
        {"privately create", woPrivate, nullptr, "abc", 0600},
        {"privately overwrite", woPrivate, "0123456789", "abc", 0600},
        {"privately append", woAppend | woPrivate, "01", "01abc", 0600},
        {"atomically and privately create", woAtomically | woPrivate, nullptr, "abc", 0600},
        {"atomically and privately replace", woAtomically | woPrivate, "0123456789", "abc", 0600},
    };
    // Fixes the mode whatever mask the user has: 0666 without the bits of 022 is 0644. Under a
    // mask of 077 the plain cases would end at 0600 and fail.
    const ScopedUmask mask(022);
    const Ref<YVellImmutableData> data = DataOf("abc")->Freeze();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file name for each case keeps the cases apart in the shared folder.
        const QString name = QString::fromLatin1(c.name) + QStringLiteral(".bin");
        // Prepare creates the file under the same mask, so with 0644; the private cases thus show
        // that the rights of an existing file are narrowed to 0600.
        if (c.before)
            Prepare(name, c.before);
        data->WriteToFile(PathOf(name), c.options);
        EXPECT_EQ(Content(name), c.after);
        EXPECT_EQ(FileMode(PathOf(name)), c.mode);
    }
    // Temporary files carry ".temp" in their names; none may be left after the atomic cases.
    EXPECT_EQ(Names().filter(QStringLiteral(".temp")), QStringList());
}

TEST_F(TVellDataFileTest, WritingEmptyDataLeavesAnEmptyFile)
{
    Prepare(QStringLiteral("out.bin"), "old");
    TVellData::Create()->WriteToFile(PathOf(QStringLiteral("out.bin")), woAtomically);
    // An empty result also proves that the file exists, since Content returns "<missing>"
    // otherwise.
    EXPECT_EQ(Content(QStringLiteral("out.bin")), QByteArray());
}

TEST_F(TVellDataFileTest, WritesIntoAFolderThatCannotHoldFilesFail)
{
    // A plain file in the place of the folder makes the write fail for root as well, which missing
    // write rights would not.
    Prepare(QStringLiteral("not a folder"), "file");
    const QString path = PathOf(QStringLiteral("not a folder/out.bin"));
    const Ref<YVellData> data = DataOf("abc");
    for (TVellDataWritingOptions options : {TVellDataWritingOptions(), TVellDataWritingOptions(woAppend)}) {
        SCOPED_TRACE(int(options));
        EXPECT_TRUE(MessageOf<EFileError>([&] {
            data->WriteToFile(path, options);
        }).startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)));
    }
    // An atomic write creates its temporary file first, so the message names that one and not the
    // target.
    EXPECT_TRUE(MessageOf<EFileError>([&] {
        data->WriteToFile(path, woAtomically);
    }).startsWith(QStringLiteral("Cannot create file \"%1.temp").arg(path)));
    // The failed writes must neither add an entry nor touch the file in the way.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("not a folder")});
    EXPECT_EQ(Content(QStringLiteral("not a folder")), "file");
}

TEST_F(TVellDataFileTest, FailedAtomicWriteRemovesItsTemporaryFileAndKeepsTheTarget)
{
    // A folder cannot be replaced by a file, so the last step fails after the temporary file is written.
    const QString target = PathOf(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkdir(target));
    // Gives the folder a content, to show at the end that the failed write left it alone.
    Prepare(QStringLiteral("target/inside.txt"), "inside");
    try {
        DataOf("abc")->WriteToFile(target, woAtomically);
        FAIL() << "no error";
    } catch (const EFileError& error) {
        // A file error that the caller can tell the user, with the system's reason.
        EXPECT_EQ(error.Reason(), QString::fromLocal8Bit(std::strerror(EISDIR)));
        // The temporary name ends in one to six digits that the test cannot know, hence a pattern.
        // Path and reason are escaped as they may hold characters special to it, and both are
        // inserted by one call, so a "%2" inside the path would stay as it is.
        const QRegularExpression expected(
            QStringLiteral("^TVellData\\.WriteToFile cannot rename temporary file \"%1\\.temp\\d{1,6}\" to target file "
                           "\"%1\" for atomically write\\. %2$")
                .arg(QRegularExpression::escape(target), QRegularExpression::escape(error.Reason())));
        EXPECT_TRUE(expected.match(error.Message()).hasMatch()) << error.what();
    }
    EXPECT_EQ(Names(), QStringList{QStringLiteral("target")});
    EXPECT_EQ(Content(QStringLiteral("target/inside.txt")), "inside");
}

// A new file is written only where no entry of its name is; what stood there stays as it was, and a
// file that could not be written in full is removed again.
TEST_F(TVellDataFileTest, CreatingNewWritesOnlyWhereNoEntryIs)
{
    Prepare(QStringLiteral("file"), "mine");
    ASSERT_TRUE(QDir().mkdir(PathOf(QStringLiteral("folder"))));
    // The link exists but its target does not. A check that follows links would find nothing
    // there, and the write would create "nowhere" through it.
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("nowhere")), PathOf(QStringLiteral("dangling"))));
    const Ref<YVellData> data = DataOf("abc");
    data->WriteToFile(PathOf(QStringLiteral("new")), woCreateNew);
    EXPECT_EQ(Content(QStringLiteral("new")), "abc");

    for (const char* name : {"file", "folder", "dangling"}) {
        SCOPED_TRACE(name);
        const QString path = PathOf(QString::fromLatin1(name));
        EXPECT_TRUE(MessageOf<EFileError>([&] {
            data->WriteToFile(path, woCreateNew);
        }).startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)));
    }
    EXPECT_EQ(Content(QStringLiteral("file")), "mine");
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("folder"))).isDir());
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("dangling"))).isSymLink());

    {
        // Three bytes meet a limit of two, so the write fails with the file already created. The
        // limit ends with this block.
        const TTestFileSizeLimit limit(2);
        ASSERT_TRUE(limit.Applied());
        const QString path = PathOf(QStringLiteral("full"));
        // With the system's reason, also where the disk took a part of the bytes.
        EXPECT_EQ(MessageOf<EFileError>([&] { data->WriteToFile(path, woCreateNew); }),
            QStringLiteral("Cannot write file \"%1\". %2").arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
    }
    // Neither "full", removed after its failed write, nor "nowhere", the link's target, may
    // appear.
    EXPECT_EQ(Names(), QStringList({"dangling", "file", "folder", "new"}));
}

TEST_F(TVellDataFileTest, ConflictingOptionsAreAProgrammingError)
{
    try {
        // The data is empty and the path could be written, so only the options can cause the
        // error.
        TVellData::Create()->WriteToFile(PathOf(QStringLiteral("out.bin")), woAppend | woAtomically);
        FAIL() << "no error";
    } catch (const EAssertionFailed& error) {
        EXPECT_TRUE(
            error.Message().startsWith(QStringLiteral("Options woAtomically and woAppend cannot be used together. (")))
            << error.what();
    }
    for (const TVellDataWritingOption other : {woAppend, woAtomically}) {
        try {
            TVellData::Create()->WriteToFile(PathOf(QStringLiteral("out.bin")), woCreateNew | other);
            // Unlike FAIL, this does not leave the test, so the next option is still tried.
            ADD_FAILURE() << "no error with option " << other;
        } catch (const EAssertionFailed& error) {
            EXPECT_TRUE(
                error.Message().startsWith(QStringLiteral("Option woCreateNew cannot be used with other options. (")))
                << error.what();
        }
    }
    // The options are refused before a file is created.
    EXPECT_EQ(Names(), QStringList());
}
