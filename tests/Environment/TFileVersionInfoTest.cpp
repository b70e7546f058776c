/*
 * Checks reading version information from three sides: from the running test program, which must
 * carry the numbers and language of the build settings; from files that have none, where the
 * asking calls return false and Create throws; and from a TFileVersionResource filled by hand. The
 * last way needs no file, so it can show how the list of translations decides which strings are
 * found. Versions are compared as dotted text through the two helpers.
 */
#include "TFileVersionInfo.h"
#include "EnvironmentBuildSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryFile>

namespace {

// Both helpers must give the same form, four plain decimal numbers with dots, or equal versions
// would compare as different texts.
QString NameOf(const Ref<YVellVersion>& aVersion)
{
    return aVersion->ToStringWithFormat(u"%d.%d.%d.%d"_qs);
}

QString BuildVersionName()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ZbernikVersion[0])
        .arg(ZbernikVersion[1])
        .arg(ZbernikVersion[2])
        .arg(ZbernikVersion[3]);
}

} // namespace

TEST(TFileVersionInfoTest, TheRunningExecutableCarriesTheBuildSettings)
{
    const QString exeFilePath = QCoreApplication::applicationFilePath();
    // This stops the test early if there is nothing to read, since Create would throw for such a
    // file.
    ASSERT_TRUE(TFileVersionInfo::ExistsInFile(exeFilePath));
    const Ref<YFileVersionInfo> info = TFileVersionInfo::Create(exeFilePath);
    // Every language name other than CZ counts as Slovak here, so the expected identifier is
    // 0x0405 for Czech and 0x041B for the rest.
    const bool czech = QLatin1String(ZbernikLanguage) == u"CZ";

    EXPECT_EQ(NameOf(info->FileVersion()), BuildVersionName());
    EXPECT_EQ(NameOf(info->ProductVersion()), BuildVersionName());
    EXPECT_EQ(info->FileFlags(), ZbernikDebugBuild ? TFileFlags(ffDebug) : TFileFlags());
    EXPECT_EQ(info->Language(), czech ? 0x0405u : 0x041Bu);
    EXPECT_EQ(info->TextValue(u"UserInterfaceLanguage"_qs), QLatin1String(ZbernikLanguage));
    EXPECT_EQ(info->TextValue(u"FileVersion"_qs), BuildVersionName());
    // An unknown name gives an empty text and no exception, so a caller cannot tell it from an
    // item stored empty.
    EXPECT_EQ(info->TextValue(u"Missing"_qs), QString());
    EXPECT_TRUE(TFileVersionInfo::TryReadFromFile(exeFilePath));
}

TEST(TFileVersionInfoTest, OtherFilesHaveNoVersionInfo)
{
    QTemporaryFile otherFile;
    // QTemporaryFile has a name only after it has been opened. The loop then covers an existing
    // empty file, a path with no file and an empty path.
    ASSERT_TRUE(otherFile.open());
    for (const QString& path : {otherFile.fileName(), otherFile.fileName() + u".missing"_qs, QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(TFileVersionInfo::ExistsInFile(path));
        EXPECT_FALSE(TFileVersionInfo::TryReadFromFile(path));
        try {
            TFileVersionInfo::Create(path);
            // This is reached only when Create returns instead of throwing; it marks the failure
            // and lets the remaining paths run.
            ADD_FAILURE() << "no exception";
        } catch (const EFileVersionInfo& e) {
            EXPECT_EQ(e.Message(), u"Version info for file \""_qs + path + u"\" is not available."_qs);
            EXPECT_EQ(e.ClassName(), u"EFileVersionInfo");
        }
    }
}

TEST(TFileVersionInfoTest, TextValuesComeFromTheFirstTranslationsTable)
{
    const TFileVersionTranslation czech{0x0405, 1200};
    const TFileVersionTranslation slovak{0x041B, 1250};
    // Language and code page are each written as four lower case hexadecimal digits, so 0x041B
    // with 1250 becomes 041b04e2.
    EXPECT_EQ(FileVersionStringSubBlock(slovak, u"Name"_qs), u"\\StringFileInfo\\041b04e2\\Name");

    TFileVersionResource resource;
    resource.fFileVersion = {2, 5, 3, 1};
    resource.fProductVersion = {2, 6, 0, 0};
    resource.fFileFlags = ffPreRelease | ffPatched;
    // The order counts: the first entry gives Language() and picks the string table. ProductName
    // is stored only under the second, Slovak entry, so asking for it below yields an empty text.
    resource.fTranslations = {czech, slovak};
    resource.fStrings.insert(FileVersionStringSubBlock(czech, u"UserInterfaceLanguage"_qs), u"CZ"_qs);
    resource.fStrings.insert(FileVersionStringSubBlock(slovak, u"ProductName"_qs), u"Zbernik"_qs);
    const Ref<YFileVersionInfo> info = TFileVersionInfo::CreateFromResource(resource);

    EXPECT_EQ(NameOf(info->FileVersion()), u"2.5.3.1");
    EXPECT_EQ(NameOf(info->ProductVersion()), u"2.6.0.0");
    EXPECT_EQ(info->FileFlags(), ffPreRelease | ffPatched);
    EXPECT_EQ(info->Language(), 0x0405u);
    EXPECT_EQ(info->TextValue(u"UserInterfaceLanguage"_qs), u"CZ");
    EXPECT_EQ(info->TextValue(u"ProductName"_qs), QString());

    // The strings stay in the resource, so the CZ text is still there, but with no translation no
    // table is chosen: the language is 0 and the text is empty.
    resource.fTranslations.clear();
    const Ref<YFileVersionInfo> withoutTranslations = TFileVersionInfo::CreateFromResource(resource);
    EXPECT_EQ(withoutTranslations->Language(), 0u);
    EXPECT_EQ(withoutTranslations->TextValue(u"UserInterfaceLanguage"_qs), QString());
}
