#include "TQuonDownloadCache.h"

#include "EFileError.h"
#include "QuonTestSupport.h"
#include "TQuonFileLinkList.h"
#include "TestCacheHome.h"
#include "TestFiles.h"
#include "TestLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The download cache in a home of the test's own.
class DownloadCacheTest : public ::testing::Test
{
protected:
    static Ref<YQuonFileLinkList> Links(const char* aSecondSize = "2")
    {
        return TQuonFileLinkList::Create(Json(QStringLiteral(R"([{"Url": "https://h/a", "Size": 1},
            {"Url": "https://h/b.cab", "Size": %1}])")
                                                  .arg(QString::fromLatin1(aSecondSize))
                                                  .toUtf8()
                                                  .constData()));
    }

    // A file in the entry, so that it stays when let go of.
    static void PutFile(const Ref<TQuonCacheEntry>& anEntry)
    {
        QFile file(anEntry->CompleteFilePath(0));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    }

    // Makes the folder look unused for aDays.
    static void Age(const QString& aPath, int aDays)
    {
        const timespec old = {time(nullptr) - aDays * 24 * 3600, 0};
        const timespec times[2] = {old, old};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(aPath).constData(), times, 0), 0);
    }

    TTestCacheHome fHome;
};

} // namespace

TEST_F(DownloadCacheTest, FolderIsTheUsersOwnAndPrivate)
{
    const QString folder = fHome.Path() + "/zbernik/";
    EXPECT_EQ(TQuonDownloadCache::FolderPath(), folder);

    TQuonDownloadCache::MakeFolder();
    EXPECT_EQ(FileMode(folder), 0700);
    // Made wider by someone else: tightened again.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    TQuonDownloadCache::MakeFolder();
    EXPECT_EQ(FileMode(folder), 0700);

    // A symbolic link there is not followed.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), fHome.Path() + "/zbernik"));
    EXPECT_THROW(TQuonDownloadCache::MakeFolder(), EFileError);
    EXPECT_THROW(TQuonDownloadCache::HoldEntry("P", Links()), EFileError);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(DownloadCacheTest, SameFilesOfTheSameProductFindTheirEntryAgain)
{
    Ref<TQuonCacheEntry> entry = TQuonDownloadCache::HoldEntry("DEMO-1010\n10.1.0", Links());
    const QString path = entry->Path();
    EXPECT_EQ(QFileInfo(QDir::cleanPath(path)).path(), QDir::cleanPath(TQuonDownloadCache::FolderPath()));
    EXPECT_EQ(FileMode(path), 0700);
    PutFile(entry);

    // Held: another download of the same files gets an entry of its own.
    const Ref<TQuonCacheEntry> second = TQuonDownloadCache::HoldEntry("DEMO-1010\n10.1.0", Links());
    EXPECT_NE(second->Path(), path);
    EXPECT_NE(TQuonDownloadCache::HoldEntry("DEMO-1010\n10.1.1", Links())->Path(), path);
    EXPECT_NE(TQuonDownloadCache::HoldEntry("DEMO-1010\n10.1.0", Links("3"))->Path(), path);

    entry = nullptr;
    EXPECT_TRUE(QFileInfo::exists(path)) << "what was received stays";
    EXPECT_EQ(TQuonDownloadCache::HoldEntry("DEMO-1010\n10.1.0", Links())->Path(), path);
}

// The lock goes with the process that held it, however it ended.
TEST_F(DownloadCacheTest, EntryOfAKilledProcessIsFreeAgain)
{
    Ref<TQuonCacheEntry> entry = TQuonDownloadCache::HoldEntry("P", Links());
    PutFile(entry);
    const QString path = entry->Path();
    entry = nullptr;
    QProcess holder;
    // Without a child of its own, which would keep the lock past the kill.
    holder.start("flock", {"--no-fork", path + ".lock", "sleep", "600"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(RunLoopUntil([&] { return !TQuonCacheEntry::TryHold(path); }));

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_TRUE(TQuonCacheEntry::TryHold(path));
}

TEST_F(DownloadCacheTest, RemovesWhatWasNotUsedForAWeek)
{
    TQuonDownloadCache::MakeFolder();
    const QString cache = TQuonDownloadCache::FolderPath();
    const Ref<TQuonCacheEntry> held = TQuonDownloadCache::HoldEntry("held", Links());
    PutFile(held);
    Ref<TQuonCacheEntry> recent = TQuonDownloadCache::HoldEntry("recent", Links());
    PutFile(recent);
    Ref<TQuonCacheEntry> old = TQuonDownloadCache::HoldEntry("old", Links());
    PutFile(old);
    const QString recentPath = recent->Path();
    const QString oldPath = old->Path();
    recent = nullptr;
    old = nullptr;
    const QString oldInstallation = TQuonDownloadCache::NewInstallationFolderPath();
    const QString newInstallation = TQuonDownloadCache::NewInstallationFolderPath();
    ASSERT_TRUE(QDir(cache).mkdir("someone's"));
    ASSERT_TRUE(QFile(oldInstallation + "Setup.exe").open(QIODevice::WriteOnly));
    // A name of an entry may begin with "0" as those of installation folders do.
    const Ref<TQuonCacheEntry> heldZero = TQuonCacheEntry::TryHold(cache + "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(heldZero);
    PutFile(heldZero);
    Ref<TQuonCacheEntry> oldZero = TQuonCacheEntry::TryHold(cache + "0fedcba9876543210fedcba987654321-2");
    ASSERT_TRUE(oldZero);
    PutFile(oldZero);
    const QString oldZeroPath = oldZero->Path();
    oldZero = nullptr;
    for (const QString& path :
        {held->Path(), heldZero->Path(), oldPath, oldZeroPath, oldInstallation, cache + "someone's"})
        Age(path, 8);
    Age(recentPath, 6);

    TQuonDownloadCache::RemoveStale();

    const struct {
        QString Path;
        bool Stays;
    } cases[] = {
        {held->Path(), true},
        {heldZero->Path(), true},
        {recentPath, true},
        {oldPath, false},
        {oldZeroPath, false},
        {oldInstallation, false},
        {newInstallation, true},
        {cache + "someone's", true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(QFileInfo::exists(test.Path), test.Stays) << test.Path.toStdString();
    EXPECT_TRUE(QRegularExpression("/0[0-9]{7}/$").match(newInstallation).hasMatch()) << newInstallation.toStdString();
    EXPECT_EQ(FileMode(newInstallation), 0700);
}

// An entry goes while it is held, its lock file last: one who opens the lock file before finds the
// entry held, and one who makes a lock file anew after keeps the folder, which only an empty one leaves.
TEST_F(DownloadCacheTest, AnEntryGoesWithItsLockFileLast)
{
    Ref<TQuonCacheEntry> entry = TQuonDownloadCache::HoldEntry("P", Links());
    const QString path = entry->Path();
    // Left by a download whose files were saved.
    ASSERT_TRUE(QFile(entry->PartialFilePath(0) + ".validator").open(QIODevice::WriteOnly));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_DELETE | IN_DELETE_SELF), 0);

    entry = nullptr;

    // The kernel queued the events while the entry went.
    alignas(inotify_event) char events[4096];
    const ssize_t size = read(watch, events, sizeof events);
    close(watch);
    ASSERT_GT(size, 0);
    QStringList removed;
    for (ssize_t offset = 0; offset < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
        if ((event->mask & IN_DELETE) != 0)
            removed += QFile::decodeName(event->name);
        else if ((event->mask & IN_DELETE_SELF) != 0)
            removed += QStringLiteral("<folder>");
        offset += ssize_t(sizeof(inotify_event) + event->len);
    }
    EXPECT_EQ(removed, QStringList({"1.part.validator", ".lock", "<folder>"}));
}

// A symbolic link or a file where an entry's folder belongs is refused, never followed, and never
// tried again for ever.
TEST_F(DownloadCacheTest, RefusesALinkOrAFileInPlaceOfAnEntry)
{
    // Held and let go of at once, the empty entry is gone again.
    const QString path = QDir::cleanPath(TQuonDownloadCache::HoldEntry("P", Links())->Path());
    ASSERT_FALSE(QFileInfo::exists(path));
    const QTemporaryDir elsewhere;
    const struct {
        const char* Name;
        std::function<bool()> Put;
    } cases[] = {
        {"a dangling link", [&] { return QFile::link(elsewhere.filePath("none"), path); }},
        {"a link to a folder", [&] { return QFile::link(elsewhere.path(), path); }},
        {"a file", [&] { return QFile(path).open(QIODevice::WriteOnly); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        ASSERT_TRUE(test.Put());

        std::future<void> holding = std::async(std::launch::async, [] { TQuonDownloadCache::HoldEntry("P", Links()); });
        EXPECT_EQ(holding.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "tried for ever";
        // Lets a holding that loops end, so that the test fails instead of hanging.
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_THROW(holding.get(), EFileError);
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    }
}
