/*
 * Checks how a YDorrik turns the version resource of an executable into an edition, a data folder
 * and the file paths in it. Some tests hand TDorrik::Create a resource made in memory by
 * VersionInfo, so the language and version can be varied; the others ask TheDorrik(), which
 * describes the running test program. The fixture moves the data home to a temporary folder before
 * the test body runs, so the folders, logs and links made here stay out of the user's own data.
 */
#include "TDorrik.h"
#include "EnvironmentBuildSettings.h"
#include "EnvironmentStart.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

namespace {

// A version resource as a build of that language and version has it. No language item when
// aLanguage is nullopt.
Ref<YFileVersionInfo> VersionInfo(std::optional<QString> aLanguage, std::array<quint16, 4> aVersion = {1, 1, 0, 648})
{
    // The translation stays Slovak (0x041B) even for a CZ build, so a test that gets the Czech
    // edition got it from the UserInterfaceLanguage text and not from the translation.
    const TFileVersionTranslation translation{0x041B, 1200};
    TFileVersionResource resource;
    resource.fFileVersion = aVersion;
    resource.fProductVersion = aVersion;
    resource.fTranslations = {translation};
    if (aLanguage)
        resource.fStrings.insert(FileVersionStringSubBlock(translation, u"UserInterfaceLanguage"_qs), *aLanguage);
    // The string was stored under the key of the same translation that the resource lists; under
    // another key the lookup by name would not find it.
    return TFileVersionInfo::CreateFromResource(resource);
}

// Points the generic data location (XDG_DATA_HOME) at a folder of the test's own.
class TDorrikTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a data
        // home that could not be made.
        ASSERT_TRUE(fDataHome.isValid());
        // The old value has to be read before the next line overwrites it, as TearDown puts it
        // back for the tests that follow in the same process.
        fOldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(fDataHome.path()));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", fOldDataHome); }

    // The data folder below the test's data home: Kavrel/Dorrik/<aSubPath>/.
    QString DataFolder(const QString& aSubPath) const
    {
        // The closing slash matters: the tests append file names such as Dorrik.log directly to
        // the result.
        return QDir::toNativeSeparators(fDataHome.path() + u"/Kavrel/Dorrik/"_qs + aSubPath + u"/"_qs);
    }

    // gtest makes a new fixture for each test, so each starts with an empty data home, and
    // QTemporaryDir deletes it with its content afterwards.
    QTemporaryDir fDataHome;

private:
    QByteArray fOldDataHome;
};

// An item of nullopt leaves the language text out of the resource, while an empty QString stores
// it with no characters; both are tried.
struct TLanguageCase {
    std::optional<QString> item;
    TQuonClientLanguage language;
    TQuonBrumo brumo;
};

struct TDataFolderCase {
    QString language;
    std::array<quint16, 4> version;
    QString subPath;
};

} // namespace

TEST_F(TDorrikTest, OnlyTheExactTextCzMakesTheCzechEdition)
{
    // The match is by exact text: lower case "cz" and " CZ" with a leading space fall back to
    // Slovak, just as an empty or missing item does.
    const TLanguageCase cases[] = {
        {u"CZ"_qs, clCZ, qbCZ},
        {u"cz"_qs, clSK, qbSK},
        {u"SK"_qs, clSK, qbSK},
        {u" CZ"_qs, clSK, qbSK},
        {QString(), clSK, qbSK},
        {std::nullopt, clSK, qbSK},
    };
    for (const TLanguageCase& c : cases) {
        SCOPED_TRACE(c.item.value_or(u"(missing)"_qs).toStdString());
        const Ref<YDorrik> dorrik = TDorrik::Create(u"/opt/zbernik/zbernik"_qs, VersionInfo(c.item));
        EXPECT_EQ(dorrik->Language(), c.language);
        EXPECT_EQ(dorrik->DefaultBrumo(), c.brumo);
    }
}

TEST_F(TDorrikTest, TheDataFolderIsNamedByLanguageAndTwoDigitMinorVersionAndIsMade)
{
    ZBERNIK_LINUX_ONLY("the data folder set through XDG_DATA_HOME");
    // Only the first two numbers reach the folder name, and the minor one is padded to two digits:
    // {2, 5, 3, 1} gives 2.05 and {1, 12, 0, 0} gives 1.12. The 7 and 3 of {1, 1, 7, 3} leave no
    // trace in 1.01.
    const TDataFolderCase cases[] = {
        {u"SK"_qs, {1, 1, 0, 648}, u"SK/1.01"_qs},
        {u"CZ"_qs, {1, 1, 7, 3}, u"CZ/1.01"_qs},
        {u"SK"_qs, {2, 5, 3, 1}, u"SK/2.05"_qs},
        {u"CZ"_qs, {1, 12, 0, 0}, u"CZ/1.12"_qs},
    };
    for (const TDataFolderCase& c : cases) {
        SCOPED_TRACE(c.subPath.toStdString());
        const Ref<YDorrik> dorrik = TDorrik::Create(u"/opt/zbernik/zbernik"_qs, VersionInfo(c.language, c.version));
        const QString folder = DataFolder(c.subPath);
        EXPECT_EQ(dorrik->OpenSslFolderPath(), folder);
        // Nothing in the test makes this folder, so it can only exist because creating the object
        // or asking for the path made it.
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(dorrik->LogFilePath(), folder + u"Dorrik.log"_qs);
        EXPECT_EQ(dorrik->ConfigFilePath(), folder + u"Config.json"_qs);
        EXPECT_EQ(dorrik->ExeFilePath(), u"/opt/zbernik/zbernik"_qs);
    }
}

// The data folder holds the configuration with the user's passwords: each folder made for it is the
// user's alone, whatever the mask.
TEST_F(TDorrikTest, TheFoldersMadeForTheDataFolderAreTheUsersAlone)
{
    ZBERNIK_LINUX_ONLY("file rights");
    // Under this mask a plain mkdir with 0777 would give 0755, so finding 0700 shows that the
    // rights were narrowed on purpose.
    const ScopedUmask mask(022);
    const Ref<YDorrik> dorrik = TDorrik::Create(u"/opt/zbernik/zbernik"_qs, VersionInfo(u"SK"_qs));
    // The returned path is not needed; the call is here so that the folders have been made by the
    // time their rights are read.
    dorrik->ConfigFilePath();
    for (const QString& folder :
        {u"/Kavrel"_qs, u"/Kavrel/Dorrik"_qs, u"/Kavrel/Dorrik/SK"_qs, u"/Kavrel/Dorrik/SK/1.01"_qs}) {
        EXPECT_EQ(FileMode(fDataHome.path() + folder), 0700) << folder.toStdString();
    }
}

TEST_F(TDorrikTest, TheDorrikIsOneObjectDescribingThisBuild)
{
    ZBERNIK_LINUX_ONLY("the data folder set through XDG_DATA_HOME");
    const Ref<YDorrik> dorrik = TheDorrik();
    EXPECT_TRUE(dorrik->IsIdentical(TheDorrik().Get()));
    EXPECT_EQ(dorrik->ExeFilePath(), QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(dorrik->Version()->IsEqual(TFileVersionInfo::Create(dorrik->ExeFilePath())->FileVersion().Get()));
    EXPECT_EQ(ClientLanguageName(dorrik->Language()), QLatin1String(ZbernikLanguage));
    EXPECT_EQ(dorrik->BuildConfiguration(), ZbernikDebugBuild ? bcDebug : bcRelease);
    // Only the beginning is compared, up to the language folder, because the version folder below
    // it changes with the build.
    EXPECT_TRUE(dorrik->LogFilePath().startsWith(DataFolder(ClientLanguageName(dorrik->Language()))));
}

TEST_F(TDorrikTest, StartEnvironmentSetsTitleAndDateFormatAndDeletesThePreviousLog)
{
    const QString oldName = QCoreApplication::applicationName();
    // Opening a file for writing does not create its folder, so the test relies on the data folder
    // being there once the path has been returned.
    const QString logFilePath = TheDorrik()->LogFilePath();
    QFile log(logFilePath);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("previous run");
    log.close();

    StartEnvironment(u"Zbernik"_qs);
    EXPECT_FALSE(QFileInfo::exists(logFilePath));
    EXPECT_EQ(QCoreApplication::applicationName(), u"Zbernik");
    // Day and month come without leading zeros: 5 March 2024 is 5.3.2024, not 05.03.2024.
    EXPECT_EQ(DateToText(QDate(2024, 3, 5)), u"5.3.2024");

    // A link of the log's name to a folder goes; the folder and what it holds stay.
    const QString folder = fDataHome.path() + u"/elsewhere"_qs;
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile kept(folder + u"/kept"_qs);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // The link can be made only because the first StartEnvironment left the log's name free;
    // QFile::link does not replace an existing file.
    ASSERT_TRUE(QFile::link(folder, logFilePath));
    StartEnvironment(u"Zbernik"_qs);
    // isSymLink looks at the link itself, whereas exists would follow it to the folder and tell
    // nothing about the link.
    EXPECT_FALSE(QFileInfo(logFilePath).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(folder + u"/kept"_qs));

    QCoreApplication::setApplicationName(oldName);
}
