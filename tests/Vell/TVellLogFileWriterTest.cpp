/*
 * Checks the exact bytes that a log file writer leaves on disk: line layout, blank gaps,
 * separators, the history kept on opening and the file's rights. A test may fill the file with
 * Prepare, then opens a writer on it, sends entries and separators, and compares what Content
 * reads back. The times are passed in with the calls, so gaps and section lengths are exact and no
 * test has to wait.
 */
#include "TVellLogFileWriter.h"
#include "EFileError.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "Vell.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const quint32 kOtherThread = 0x02A4B3C8; // named "DenqeQepi"

// The fixed date is the one the separators show. The text needs all three digits of the
// milliseconds: one that cannot be parsed gives an invalid time, which QDateTime turns into
// midnight without an error.
QDateTime At(const char* aTime)
{
    return QDateTime(QDate(2024, 3, 9), QTime::fromString(QString::fromLatin1(aTime), QStringLiteral("hh:mm:ss.zzz")));
}

QByteArray Breaks(int aCount)
{
    return QByteArray("\r\n").repeated(aCount);
}

class TVellLogFileWriterTest : public ::testing::Test
{
protected:
    QString Path() const { return fFolder.filePath(QStringLiteral("Test.log")); }

    // Replaces the whole content, so a loop over cases can call it repeatedly. A failed assertion
    // leaves just this helper, and the test itself runs on. The file is closed on return, before a
    // writer opens it.
    void Prepare(const QByteArray& aContent) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aContent), aContent.size());
    }

    QByteArray Content() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    Ref<YVellLogFileWriter> Open(qint64 aHistorySize = 0) const
    {
        return TVellLogFileWriter::Create(Path(), aHistorySize);
    }

    static void Entry(const Ref<YVellLogFileWriter>& aWriter, const char* aTime, const QString& aMessage)
    {
        aWriter->Write(At(aTime), llInfo, MainThreadId(), QStringLiteral("App"), QString(), 0, aMessage);
    }

    static void Separator(const Ref<YVellLogFileWriter>& aWriter, const char* aTime)
    {
        aWriter->Separate(At(aTime), llInfo, MainThreadId(), QStringLiteral("App"));
    }

private:
    QTemporaryDir fFolder;
};

struct TEntryCase {
    TVellLogLevel level;
    quint32 threadId; // 0: the main thread
    const char* module;
    const char* sender;
    int indentation;
    QString message;
    QByteArray line;
};

} // namespace

TEST_F(TVellLogFileWriterTest, WritesEachEntryAsOneUtf8LineWithTheExactLayout)
{
    // A sender takes the place of the module, and with neither there is no colon. Each step of
    // indentation adds two blanks to the one after the colon, so 2 gives five, and -3 counts as 0.
    // The main thread is not named, another one is. Percent signs pass through unformatted.
    const TEntryCase cases[] = {
        {llInfo, 0, "App", "TWizardForm", 0, QStringLiteral("Done"), "I 14:03:59.123 | TWizardForm: Done\r\n"},
        {llDebug, kOtherThread, "Quon", "", 1, QStringLiteral("Done"), "D 14:03:59.123 | #DenqeQepi Quon:   Done\r\n"},
        {llWarning, 0, "", "", 0, QStringLiteral("bare"), "W 14:03:59.123 | bare\r\n"},
        {llError, 0, "Wapi", "TWapiWebCall", 2, QStringLiteral("x"), "E 14:03:59.123 | TWapiWebCall:     x\r\n"},
        {llNotice, 0, "App", "", -3, QStringLiteral("n"), "N 14:03:59.123 | App: n\r\n"},
        {llProgress, 0, "App", "", 0, QStringLiteral("100 %d%%"), "P 14:03:59.123 | App: 100 %d%%\r\n"},
        {llTrace, 0, "App", "", 0, QStringLiteral("Žltý kôň"),
            QByteArray("T 14:03:59.123 | App: ") + QStringLiteral("Žltý kôň").toUtf8() + "\r\n"},
    };
    for (const TEntryCase& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        QFile::remove(Path());
        {
            Ref<YVellLogFileWriter> writer = Open();
            writer->Write(At("14:03:59.123"), c.level, c.threadId ? c.threadId : MainThreadId(),
                QString::fromLatin1(c.module), QString::fromLatin1(c.sender), c.indentation, c.message);
        }
        EXPECT_EQ(Content(), c.line);
    }
}

// The distance to the previous entry decides, not a change of the second: b comes 200 ms after a
// and c 999 ms after b, so both follow directly, while d comes 1000 ms after c and gets the gap.
TEST_F(TVellLogFileWriterTest, PutsFiveEmptyLinesBeforeAnEntryOneSecondOrMoreAfterThePrevious)
{
    {
        Ref<YVellLogFileWriter> writer = Open();
        Entry(writer, "14:03:59.900", "a");
        Entry(writer, "14:04:00.100", "b"); // another second, but less than one apart
        Entry(writer, "14:04:01.099", "c");
        Entry(writer, "14:04:02.099", "d");
    }
    EXPECT_EQ(Content(),
        "I 14:03:59.900 | App: a\r\nI 14:04:00.100 | App: b\r\nI 14:04:01.099 | App: c\r\n" + Breaks(5)
            + "I 14:04:02.099 | App: d\r\n");
}

TEST_F(TVellLogFileWriterTest, KeepsTheFileOpenAndAppendsAfterWhatItKept)
{
    Prepare("old line\r\n");
    Ref<YVellLogFileWriter> writer = Open(1000);
    Entry(writer, "10:00:00.000", "first");
    // Read while the writer is still open, so an entry must have reached the file when Write
    // returns. The ten line breaks after the kept text come with the first entry, not on opening.
    EXPECT_EQ(Content(), "old line\r\n" + Breaks(10) + "I 10:00:00.000 | App: first\r\n");
    Entry(writer, "10:00:00.001", "second");
    EXPECT_EQ(
        Content(), "old line\r\n" + Breaks(10) + "I 10:00:00.000 | App: first\r\nI 10:00:00.001 | App: second\r\n");
}

// A second instance that opens the shared file empties it (history 0); the first one goes on at
// the file's new end, never at the offset it had reached, which would leave a gap of zero bytes.
TEST_F(TVellLogFileWriterTest, TwoWritersOfOneFileEachWriteAtItsCurrentEnd)
{
    ZBERNIK_LINUX_ONLY("a file opened for appending is written at its end only there");
    const Ref<YVellLogFileWriter> first = Open();
    Entry(first, "10:00:00.000", "first one, a line long enough to leave a gap");
    const Ref<YVellLogFileWriter> second = Open();
    Entry(second, "10:00:00.001", "second");
    // The first writer had written 68 bytes, and the file now ends after the 30 bytes of the
    // second one's line. Writing on at 68 would leave 38 zero bytes between them.
    Entry(first, "10:00:00.002", "first again");
    Entry(second, "10:00:00.003", "second again");
    EXPECT_EQ(Content(),
        "I 10:00:00.001 | App: second\r\nI 10:00:00.002 | App: first again\r\n"
        "I 10:00:00.003 | App: second again\r\n");
}

TEST_F(TVellLogFileWriterTest, HistorySizeZeroEmptiesTheFileSoTheFirstLineHasNoLeadingBreaks)
{
    Prepare("old line\r\nanother\r\n");
    {
        Ref<YVellLogFileWriter> writer = Open(0);
        EXPECT_EQ(Content(), QByteArray());
        Entry(writer, "10:00:00.000", "first");
    }
    EXPECT_EQ(Content(), "I 10:00:00.000 | App: first\r\n");
}

// Of separators in a row only the first is written, and the next section is counted from it:
// 09:02:03.904 less 08:00:00.750 is 01:02:03.154, whereas the dropped one at 08:00:00.800 would
// give 01:02:03.104. The very first has no section to show, so 13 dashes fill the width of a blank
// and a time.
TEST_F(TVellLogFileWriterTest, SeparatorsShowTheSectionTimeAndCollapse)
{
    const QByteArray dashes = QByteArray(140, '-') + " 09.03.2024 " + QByteArray(10, '-');
    {
        Ref<YVellLogFileWriter> writer = Open();
        Separator(writer, "08:00:00.000");
        Separator(writer, "08:00:00.001");
        Entry(writer, "08:00:00.250", "work");
        Entry(writer, "08:00:00.500", "more");
        Separator(writer, "08:00:00.750");
        Separator(writer, "08:00:00.800");
        Entry(writer, "08:00:00.900", "next");
        Separator(writer, "09:02:03.904");
    }
    EXPECT_EQ(Content(),
        "# 08:00:00.000 | " + dashes + QByteArray(13, '-') + "\r\n"
            + "I 08:00:00.250 | App: work\r\n"
              "I 08:00:00.500 | App: more\r\n"
            + "# 08:00:00.750 | " + dashes + " 00:00:00.750\r\n" // since the first separator
            + "I 08:00:00.900 | App: next\r\n" + Breaks(5) + "# 09:02:03.904 | " + dashes + " 01:02:03.154\r\n");
}

// With no separator before it, the section is counted from the first entry: 350 less 100 ms gives
// 00:00:00.250.
TEST_F(TVellLogFileWriterTest, SectionOfTheFirstSeparatorStartsWithTheFirstEntry)
{
    {
        Ref<YVellLogFileWriter> writer = Open();
        Entry(writer, "08:00:00.100", "work");
        Separator(writer, "08:00:00.350");
    }
    EXPECT_EQ(Content(),
        "I 08:00:00.100 | App: work\r\n# 08:00:00.350 | " + QByteArray(140, '-') + " 09.03.2024 " + QByteArray(10, '-')
            + " 00:00:00.250\r\n");
}

namespace {

struct TTrimCase {
    const char* name;
    QByteArray content;
    qint64 historySize;
    QByteArray kept;
};

QByteArray Lines(int aCount, int aLength)
{
    QByteArray result;
    for (int i = 0; i < aCount; ++i)
        result += QByteArray::number(i).rightJustified(aLength - 2, '.') + "\r\n";
    return result;
}

} // namespace

TEST_F(TVellLogFileWriterTest, OpeningKeepsTheWholeLinesOfTheHistoryTail)
{
    // 100-byte lines: line i occupies offsets 100 * i to 100 * i + 99.
    const QByteArray hundred = Lines(30, 100);
    const QByteArray longLine = QByteArray(5000, 'x');
    const QByteArray big = Lines(40000, 100); // 4 MB, moved in several chunks
    const TTrimCase cases[] = {
        {"offset inside a line", hundred, 1050, hundred.mid(2000)},
        {"offset exactly at a line start", hundred, 1000, hundred.mid(2100)},
        {"offset on the CR of a line end", hundred, 902, hundred.mid(2100)},
        {"offset on the LF of a line end", hundred, 901, hundred.mid(2100)},
        {"no line break after the offset", hundred + "tail without end", 10, QByteArray()},
        {"only line breaks after the offset", "abc\r\n\r\n\r\n", 4, QByteArray()},
        {"empty lines are skipped to the next text", "abc\r\n\r\n\r\ndef\r\n", 12, "def\r\n"},
        {"bare LF line ends", "one\ntwo\nthree\n", 9, "three\n"},
        {"line break beyond the first scan chunk", "head\r\n" + longLine + "\r\nlast\r\n", 5004, "last\r\n"},
        {"size not above the history", hundred, 3000, hundred},
        {"several megabytes", big, 2500050, big.mid(1500000)},
    };
    for (const TTrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.content);
        // The returned reference is let go at once, so the trimming seen below is done by opening
        // alone.
        Open(c.historySize);
        const QByteArray content = Content();
        EXPECT_EQ(content.size(), c.kept.size());
        // Compared as a condition and shown by its first 300 bytes, since a failing EXPECT_EQ
        // would print megabytes.
        EXPECT_TRUE(content == c.kept) << content.left(300).toStdString();
    }
}

TEST_F(TVellLogFileWriterTest, CreatesAMissingFile)
{
    Ref<YVellLogFileWriter> writer = Open(1000);
    EXPECT_TRUE(QFile::exists(Path()));
    EXPECT_EQ(writer->Info(), QStringLiteral("<TVellLogFileWriter: File=%1>").arg(Path()));
}

// A log may hold what only its user may read.
TEST_F(TVellLogFileWriterTest, TheFileIsTheOwnersAloneAlsoOneThatWasWider)
{
    ZBERNIK_LINUX_ONLY("file rights");
    {
        const Ref<YVellLogFileWriter> writer = Open(1000);
        EXPECT_EQ(FileMode(Path()), 0600);
    }
    // The first writer is gone here and its file is widened to 0644. Opening it again must narrow
    // it to 0600, so rights given at creation alone would not be enough.
    ASSERT_TRUE(
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const Ref<YVellLogFileWriter> writer = Open(1000);
    EXPECT_EQ(FileMode(Path()), 0600);
}

TEST_F(TVellLogFileWriterTest, FileThatCannotBeCreatedFailsTheConstruction)
{
    ZBERNIK_LINUX_ONLY("paths and error texts of Linux");
    Prepare("a file, not a folder");
    // A plain file in the place of a folder makes the path fail also for root, whom missing rights
    // would not stop.
    const QString path = Path() + QStringLiteral("/Test.log");
    try {
        TVellLogFileWriter::Create(path, 0);
        FAIL() << "no error";
    } catch (const EFileError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)))
            << error.what();
    }
}
