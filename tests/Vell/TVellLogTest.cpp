/*
 * Checks what a module log hands to its writer: which levels pass, which name and text an entry
 * gets, how secrets are cut and what happens when several threads write at once. The fixture owns
 * one file writer, CreateLog attaches it to as many logs as a test needs, and Entries reads the
 * file back with the times stripped, so real clock times do not matter. VellLog() is shared beyond
 * a single test, so a writer attached to it has to be taken off again.
 */
#include "TVellLog.h"
#include "TVellLogFileWriter.h"
#include "TestSupport.h"
#include "Vell.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <thread>
#include <vector>

namespace {

// A log with a file writer; the entries are read back without their times and blank lines.
class TVellLogTest : public ::testing::Test
{
protected:
    TVellLogTest()
        : fWriter(TVellLogFileWriter::Create(fFolder.filePath(QStringLiteral("Test.log")), 0))
    { }

    Ref<YVellLog> CreateLog(const QString& aModule = QStringLiteral("Quon")) const
    {
        Ref<YVellLog> log = TVellLog::Create(aModule);
        log->SetWriter(fWriter);
        return log;
    }

    // Each entry as its letter, a blank and its text: "I Quon: Done".
    QStringList Entries() const
    {
        QFile file(fFolder.filePath(QStringLiteral("Test.log")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        static const QRegularExpression line(
            QStringLiteral("^([EWNIPDT#]) \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d \\| (.*)$"));
        QStringList result;
        for (const QString& text : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
            if (text.isEmpty())
                continue;
            const QRegularExpressionMatch match = line.match(text);
            // Fatal assertions need a function returning void, so a line of another shape is
            // reported here and still added, as a lone blank, which also upsets the comparison in
            // the caller.
            EXPECT_TRUE(match.hasMatch()) << text.toStdString();
            result += match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
        return result;
    }

    // Has to stand before fWriter: members are built in the order of declaration, and the writer's
    // path is taken from this folder. On destruction the fixture lets go of the writer first and
    // then removes the folder.
    QTemporaryDir fFolder;
    Ref<YVellLogFileWriter> fWriter;
};

} // namespace

TEST_F(TVellLogTest, WritesEntriesUpToItsLevelOnly)
{
    const QString letters = QStringLiteral("EWNIPDT");
    for (int level = llError; level <= llTrace; ++level) {
        SCOPED_TRACE(level);
        Ref<YVellLog> log = CreateLog(QStringLiteral("L%1").arg(level));
        log->SetLevel(TVellLogLevel(level));
        log->Error(QStringLiteral("e"));
        log->Warning(QStringLiteral("w"));
        log->Notice(QStringLiteral("n"));
        log->Info(QStringLiteral("i"));
        log->Progress(QStringLiteral("p"));
        log->Debug(QStringLiteral("d"));
        log->Trace(QStringLiteral("t"));
    }
    // Counts on the levels running from 0 in the order of the letters. The log at level 2 is to
    // give E, W and N and drop the other four, and all seven logs together give 1 + 2 + ... + 7 =
    // 28 entries.
    QStringList expected;
    for (int level = llError; level <= llTrace; ++level)
        for (int entry = 0; entry <= level; ++entry)
            expected += QStringLiteral("%1 L%2: %3").arg(letters[entry]).arg(level).arg(letters[entry].toLower());
    EXPECT_EQ(Entries(), expected);
}

TEST_F(TVellLogTest, NewLogIsAtInfoWithoutWriterAndWritesNothing)
{
    Ref<YVellLog> log = TVellLog::Create(QStringLiteral("App"));
    EXPECT_EQ(log->Info(), QStringLiteral("<TVellLog: Module=App, Level=Info, Writer=nil>"));
    log->Error(QStringLiteral("lost"));
    log->Separate(llError);
    // What was logged without a writer is lost, not held back for this one.
    log->SetWriter(fWriter);
    log->Info(QStringLiteral("kept"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("I App: kept")});
    EXPECT_EQ(log->Info(), QStringLiteral("<TVellLog: Module=App, Level=Info, Writer=%1>").arg(fWriter->Info()));
}

TEST_F(TVellLogTest, EveryShapeOfEntryReachesTheWriter)
{
    Ref<YVellLog> log = CreateLog();
    log->SetLevel(llTrace);
    const Ref<YVellObject> object = TVellObject::Create();
    QTimer component;

    // Without an argument list the text is taken as it is, so its %d stays. The next call passes a
    // list and is formatted.
    log->Info(QStringLiteral("plain %d"));
    log->Warning(QStringLiteral("formatted %d %o"), {5, object});
    log->Debug(object, QStringLiteral("from an object"));
    log->Notice(&component, QStringLiteral("from %s"), {"a component"});
    log->Info(object.Get());
    log->Write(llTrace, QStringLiteral("TSender"), QStringLiteral("text sender"));
    log->Write(llTrace, QStringLiteral("TSender"), QStringLiteral("%d. text sender"), {2});
    log->Write(llError, object, 2, QStringLiteral("indented %s"), {"twice"});
    // An empty sender falls back to the module name, while an object given as sender above appears
    // by its class name.
    log->Write(llError, QString(), 1, QStringLiteral("indented once"));
    log->Write(llProgress, object.Get());

    // The info ends with the object's reference count, so another Ref to it taken between the
    // entries and this line would make the texts differ.
    const QString info = object->Info();
    EXPECT_EQ(Entries(),
        QStringList({QStringLiteral("I Quon: plain %d"), QStringLiteral("W Quon: formatted 5 ") + info,
            QStringLiteral("D TVellObject: from an object"), QStringLiteral("N QTimer: from a component"),
            QStringLiteral("I Quon: ") + info, QStringLiteral("T TSender: text sender"),
            QStringLiteral("T TSender: 2. text sender"), QStringLiteral("E TVellObject:     indented twice"),
            QStringLiteral("E Quon:   indented once"), QStringLiteral("P Quon: ") + info}));
}

TEST_F(TVellLogTest, SeparateIsFilteredByLevelAndCollapses)
{
    Ref<YVellLog> log = CreateLog();
    // The log is at Info, so this one is dropped. Of the two after the entry, both pass the level,
    // but the second directly follows the first and collapses into it.
    log->Separate(llDebug);
    log->Info(QStringLiteral("a"));
    log->Separate(llInfo);
    log->Separate(llError);
    const QStringList entries = Entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], QStringLiteral("I Quon: a"));
    EXPECT_TRUE(entries[1].startsWith(QStringLiteral("# ") + QString(140, u'-'))) << entries[1].toStdString();
}

TEST_F(TVellLogTest, ModuleLogsAreSharedAndMadeOnFirstUse)
{
    EXPECT_EQ(VellLog().Get(), VellLog().Get());
    EXPECT_EQ(VellLog()->Module(), QStringLiteral("Vell"));
    EXPECT_EQ(AppLog()->Module(), QStringLiteral("App"));
    EXPECT_NE(AppLog().Get(), VellLog().Get());
}

TEST_F(TVellLogTest, BaseHashWarnsInTheLibraryLog)
{
    const Ref<YVellObject> object = TVellObject::Create();
    VellLog()->SetWriter(fWriter);
    // The warning comes with each call, not once per object or class, hence two equal entries.
    EXPECT_EQ(object->Hash(), 0);
    EXPECT_EQ(object->Hash(), 0);
    // The library log outlives this test and would otherwise hold on to a writer whose folder has
    // been removed.
    VellLog()->SetWriter(nullptr);
    const QString warning = QStringLiteral("W TVellObject: Base hash method is not optimal.");
    EXPECT_EQ(Entries(), QStringList({warning, warning}));
}

TEST_F(TVellLogTest, ThreadsWritingAtOnceGiveWholeLinesInTheirOwnOrder)
{
    // Two logs share the writer, as all module logs of the program do.
    const Ref<YVellLog> logs[] = {CreateLog(QStringLiteral("One")), CreateLog(QStringLiteral("Two"))};
    const int threadCount = 6;
    const int entryCount = 300;
    std::vector<std::thread> threads;
    // t is copied because the loop changes it while the threads already run. The rest is captured
    // by reference and stays alive until the joins below. Even threads write to log One, odd ones
    // to Two.
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < entryCount; ++i) {
                logs[t % 2]->Info(QStringLiteral("thread %1 entry %2").arg(t).arg(i));
                if (i % 50 == 0)
                    logs[t % 2]->Separate(llInfo);
            }
        });
    logs[0]->Info(QStringLiteral("main thread"));
    for (std::thread& thread : threads)
        thread.join();

    static const QRegularExpression entry(
        QStringLiteral("^I #[A-Z][a-z]+[A-Z][a-z]+ (One|Two): thread (\\d) entry (\\d+)$"));
    // The number expected next from each thread, 0 for one not seen yet. Threads may mix in the
    // file, but within one thread each entry has to be exactly one above the last, so the final
    // count of 300 shows that none was lost or doubled.
    std::map<int, int> next;
    int separators = 0;
    for (const QString& text : Entries()) {
        if (text == QStringLiteral("I One: main thread"))
            continue;
        if (text.startsWith(QStringLiteral("# "))) {
            ++separators;
            continue;
        }
        const QRegularExpressionMatch match = entry.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        const int thread = match.captured(2).toInt();
        EXPECT_EQ(match.captured(1), thread % 2 ? QStringLiteral("Two") : QStringLiteral("One"));
        EXPECT_EQ(match.captured(3).toInt(), next[thread]++);
    }
    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(next[t], entryCount);
    // Each thread asks for six separators, at i = 0, 50 and so on to 250, 36 in all. Those that
    // meet in the file collapse, so the number depends on the timing and only the first is
    // certain.
    EXPECT_GE(separators, 1);
}

// A secret inside the entries of every log, given before or after the log was made or found by a
// pattern in an entry, is cut to its first four characters from then on, also where only a longer start of
// it stands; short secrets and other texts stay.
TEST_F(TVellLogTest, SecretsAreShortenedInEveryEntry)
{
    const Ref<YVellLog> quon = CreateLog();
    TVellLog::ShortenSecret(QStringLiteral("t0ken5ecret"));
    // Has only four characters, so there is nothing to cut and it stays readable.
    TVellLog::ShortenSecret(QStringLiteral("abcd"));
    const Ref<YVellLog> wapi = CreateLog(QStringLiteral("Wapi"));
    quon->Info(QStringLiteral("https://host/api/t0ken5ecret/GetProducts"));
    // The last word holds a seven-character start of the secret and is cut too, while the one
    // before it, just the first four characters, stays and gets no ellipsis.
    wapi->Info(QStringLiteral("t0ken5ecret t0ken5ecret abcd t0ke t0ken5e]..."));
    wapi->Info(QStringLiteral("reply {\"Key\":\"zyxw9876\"}"));
    // The capture group marks the secret, and the text around it stays. The entry above was
    // written before the pattern was known and keeps its value. The next entry teaches the value,
    // which is cut there in both places and then in the other log, where the pattern does not
    // match.
    TVellLog::ShortenSecretsFound(QRegularExpression(QStringLiteral("\"Key\":\"(\\w+)\"")));
    wapi->Info(QStringLiteral("reply {\"Key\":\"zyxw9876\"} zyxw9876"));
    quon->Info(QStringLiteral("call /zyxw9876/x"));
    EXPECT_EQ(Entries(),
        QStringList({QStringLiteral("I Quon: https://host/api/t0ke…/GetProducts"),
            QStringLiteral("I Wapi: t0ke… t0ke… abcd t0ke t0ke…]..."),
            QStringLiteral("I Wapi: reply {\"Key\":\"zyxw9876\"}"),
            QStringLiteral("I Wapi: reply {\"Key\":\"zyxw…\"} zyxw…"), QStringLiteral("I Quon: call /zyxw…/x")}));
}
