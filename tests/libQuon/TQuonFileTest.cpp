#include "TQuonFile.h"
#include "QuonTestSupport.h"
#include "TQuonFileList.h"
#include "TQuonSpoolFolder.h"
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

// A spooled file keeps its spool folder; the folder goes, with what it holds, with the last file.
TEST(TQuonFileTest, SpooledFileKeepsItsSpoolFolder)
{
    const QTemporaryDir parent;
    Ref<TQuonSpoolFolder> spool = TQuonSpoolFolder::Create(parent.filePath(QStringLiteral("nový")));
    const QString folder = spool->Path();
    EXPECT_TRUE(QDir(folder).dirName().startsWith(u'.'));
    EXPECT_EQ(FileMode(folder), 0700);
    const QString path = folder + QStringLiteral("1");
    QFile content(path);
    ASSERT_TRUE(content.open(QIODevice::WriteOnly) && content.write("abc") == 3);
    content.close();
    Ref<YQuonFile> file = TQuonFile::CreateSpooled(QStringLiteral("setup.exe"), path, 3, spool);
    spool = nullptr;

    EXPECT_FALSE(file->Content());
    EXPECT_EQ(file->Path(), path);
    EXPECT_EQ(file->Size(), 3);
    EXPECT_EQ(file->Info(), "<TQuonFile: Name=\"setup.exe\", Path=\"" + path + "\", Size=3>");
    EXPECT_TRUE(QFileInfo::exists(path));
    file = nullptr;
    EXPECT_FALSE(QFileInfo::exists(folder));

    EXPECT_TRUE(FailsAssertion([] { TQuonFile::CreateSpooled(QStringLiteral("a"), QString(), 0, nullptr); }));
    EXPECT_TRUE(FailsAssertion([] { TQuonFile::CreateSpooled(QStringLiteral("a"), QStringLiteral("/x"), -1, nullptr); }));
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
