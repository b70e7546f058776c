/*
 * Covers the two forms of a downloaded file and the list that collects such files. A file either
 * carries its content in memory or is spooled, in which case it knows a path and a size and shares
 * ownership of a cache entry. The lifetime of that entry is tested by dropping references in a
 * fixed order and looking at the disk after the last one is gone.
 */
#include "TQuonFile.h"
#include "QuonTestSupport.h"
#include "TQuonCacheEntry.h"
#include "TQuonFileList.h"
#include "TVellData.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

TEST(TQuonFileTest, NameAndContentAreRequired)
{
    const Ref<YVellData> content = TVellData::CopiedFrom(QByteArrayLiteral("abc"));
    const Ref<YQuonFile> file = TQuonFile::Create(QStringLiteral("setup.exe"), content);
    EXPECT_EQ(file->Name(), QStringLiteral("setup.exe"));
    EXPECT_TRUE(file->Content()->IsIdentical(content.Get()));
    EXPECT_EQ(file->Info(), "<TQuonFile: Name=\"setup.exe\", Content=" + content->Info() + ">");

    EXPECT_TRUE(FailsAssertion([&] { TQuonFile::Create(QString(), content); }));
    EXPECT_TRUE(FailsAssertion([] { TQuonFile::Create(QStringLiteral("setup.exe"), nullptr); }));
}

// A spooled file keeps its cache entry held; the entry stays while it holds bytes of a file and goes
// once they were moved out.
TEST(TQuonFileTest, SpooledFileHoldsItsCacheEntry)
{
    const QTemporaryDir cache;
    const QString entryPath = cache.filePath(QStringLiteral("entry"));
    // Taking hold of the entry also creates its folder, open to the owner alone, as the mode 0700
    // below shows.
    Ref<TQuonCacheEntry> entry = TQuonCacheEntry::TryHold(entryPath);
    ASSERT_TRUE(entry);
    EXPECT_EQ(FileMode(entryPath), 0700);
    const QString path = entry->CompleteFilePath(0);
    QFile content(path);
    ASSERT_TRUE(content.open(QIODevice::WriteOnly) && content.write("abc") == 3);
    // Closing writes out the buffered bytes, so the three bytes are on disk before the file object
    // is created with size 3.
    content.close();
    Ref<YQuonFile> file = TQuonFile::CreateSpooled(QStringLiteral("setup.exe"), path, 3, entry);
    // From here on the file is the only owner of the entry, so the checks below depend on the file
    // alone.
    entry = nullptr;

    EXPECT_FALSE(file->Content());
    EXPECT_EQ(file->Path(), path);
    EXPECT_EQ(file->Size(), 3);
    EXPECT_EQ(file->Info(), "<TQuonFile: Name=\"setup.exe\", Path=\"" + path + "\", Size=3>");
    EXPECT_FALSE(TQuonCacheEntry::TryHold(entryPath)) << "held by the file";
    // Moves the content out while the entry is still held. Without this step the entry would still
    // contain bytes and would outlive the file.
    ASSERT_TRUE(QFile::rename(path, cache.filePath(QStringLiteral("saved"))));
    // Dropping the last reference releases the entry, and its folder, now empty, disappears.
    file = nullptr;
    EXPECT_FALSE(QFileInfo::exists(entryPath));

    // A spooled file needs a path and a size that is not negative; each call breaks one of these
    // rules.
    EXPECT_TRUE(FailsAssertion([] { TQuonFile::CreateSpooled(QStringLiteral("a"), QString(), 0, nullptr); }));
    EXPECT_TRUE(
        FailsAssertion([] { TQuonFile::CreateSpooled(QStringLiteral("a"), QStringLiteral("/x"), -1, nullptr); }));
}

TEST(TQuonFileTest, ListKeepsTheFilesInOrder)
{
    const Ref<YQuonFileList> files = TQuonFileList::Create();
    EXPECT_TRUE(files->IsEmpty());
    files->Add(TQuonFile::Create(QStringLiteral("b.cab"), TVellData::Create()));
    files->Add(TQuonFile::Create(QStringLiteral("a.exe"), TVellData::Create()));
    ASSERT_EQ(files->Count(), 2);
    EXPECT_EQ(files->Items(0)->Name(), QStringLiteral("b.cab"));
    EXPECT_EQ(files->Items(1)->Name(), QStringLiteral("a.exe"));
}
