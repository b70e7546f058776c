#include "TQuonFile.h"
#include "QuonTestSupport.h"
#include "TQuonFileList.h"
#include "TVellData.h"
#include "TestSupport.h"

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
