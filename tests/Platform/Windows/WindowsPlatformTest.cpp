#include "Dorrik.h"
#include "EAbort.h"
#include "EFileError.h"
#include "QuonFileManager.h"
#include "QuonFileSystem.h"
#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TDorrikKeyring.h"
#include "TProxyAuthorization.h"
#include "TProxyConfig.h"
#include "TProxyCustomRouting.h"
#include "TQuonAuthorization.h"
#include "TQuonCacheEntry.h"
#include "TestLoop.h"
#include "VellFileSystem.h"
#include "VellNativePath.h"
#include "QuonStandIns.h"
#include "TWizardStartFileOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

namespace {

QByteArray Content(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& aPath, const QByteArray& aBytes)
{
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

class SavedFileSystemTest : public ::testing::Test
{
protected:
    QString Path(const QString& aName) const { return fFolder.filePath(aName); }

    QTemporaryDir fFolder;
};

TEST_F(SavedFileSystemTest, RenameNeverReplacesAnEntryThatIsThere)
{
    Write(Path("spooled"), "new");
    Write(Path("users"), "the user's");
    EXPECT_THROW(RenameNew(Path("spooled"), Path("users")), EFileError);
    EXPECT_EQ(Content(Path("users")), "the user's");
    EXPECT_EQ(Content(Path("spooled")), "new");

    EXPECT_EQ(RenameNew(Path("spooled"), Path("saved")), qrRenamed);
    EXPECT_EQ(Content(Path("saved")), "new");
    EXPECT_FALSE(QFile::exists(Path("spooled")));
}

TEST_F(SavedFileSystemTest, CopyIsWholeNeverOverAnEntryAndLeavesNothingWhenCanceled)
{
    const QByteArray bytes(3 << 20, 'z');
    Write(Path("source"), bytes);
    CopyNew(Path("source"), Path("copy"), {});
    EXPECT_EQ(Content(Path("copy")), bytes);

    Write(Path("users"), "the user's");
    EXPECT_THROW(CopyNew(Path("source"), Path("users"), {}), EFileError);
    EXPECT_EQ(Content(Path("users")), "the user's");

    EXPECT_THROW(CopyNew(Path("source"), Path("canceled"), [] { return true; }), EAbort);
    EXPECT_FALSE(QFile::exists(Path("canceled")));
    EXPECT_EQ(Content(Path("source")), bytes);
}

// A virus scanner or Explorer reads a new file as soon as it is there, sharing it.
TEST_F(SavedFileSystemTest, FlushWorksWhileAnotherReadsTheFile)
{
    Write(Path("saved"), "bytes");
    const HANDLE reader = CreateFileW(NativePath(Path("saved")).c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_NO_THROW(FlushFile(Path("saved")));
    CopyNew(Path("saved"), Path("copy"), {});
    EXPECT_EQ(Content(Path("copy")), "bytes");
    CloseHandle(reader);
}

// Qt's own calls take paths of any length; so must the native units.
TEST_F(SavedFileSystemTest, PathsLongerThan260CharactersWork)
{
    QString folder = fFolder.path();
    while (folder.size() < 300)
        folder += QStringLiteral("/priečinok s dlhým menom");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/source");
    Write(source, "bytes");
    EXPECT_NO_THROW(FlushFile(source));
    CopyNew(source, folder + QStringLiteral("/copy"), {});
    EXPECT_EQ(Content(folder + QStringLiteral("/copy")), "bytes");
    EXPECT_EQ(RenameNew(source, folder + QStringLiteral("/renamed")), qrRenamed);
    EXPECT_EQ(Content(folder + QStringLiteral("/renamed")), "bytes");
    EXPECT_EQ(CreateNewFolder(folder + QStringLiteral("/new")), QString());
    EXPECT_EQ(CreateNewFile(folder + QStringLiteral("/new/file")), QString());
    EXPECT_EQ(RenameOver(folder + QStringLiteral("/copy"), folder + QStringLiteral("/renamed")), QString());
    EXPECT_EQ(Content(folder + QStringLiteral("/renamed")), "bytes");
    const Ref<TQuonCacheEntry> entry = TQuonCacheEntry::TryHold(folder + QStringLiteral("/entry"));
    EXPECT_TRUE(entry);
}

// Stands in for the system's setting of a file's rights, which Wine does not keep: notes the file, and
// whether the list asked for is empty and handed down to (not protected).
class FileRightsTest : public SavedFileSystemTest
{
protected:
    static DWORD Set(LPWSTR aPath, SECURITY_INFORMATION anInfo, PACL aList)
    {
        Asked += QStringLiteral("%1: %2 entries%3")
                     .arg(QString::fromWCharArray(aPath))
                     .arg(aList ? aList->AceCount : -1)
                     .arg(anInfo & UNPROTECTED_DACL_SECURITY_INFORMATION ? ", handed down" : "");
        return ERROR_SUCCESS;
    }

    void SetUp() override
    {
        Asked.clear();
        SetSecuritySetter(&Set);
    }
    void TearDown() override { SetSecuritySetter(nullptr); }

    static inline QStringList Asked;
};

// A file renamed out of the download cache keeps no rights of its own: it takes those that the folder it
// is saved into hands down, as a new file there would.
TEST_F(FileRightsTest, ASavedFileTakesTheRightsItsFolderHandsDown)
{
    Write(Path("spooled"), "bytes");
    ASSERT_EQ(RenameNew(Path("spooled"), Path("setup.exe")), qrRenamed);
    GiveNewFileRights(Path("setup.exe"));
    EXPECT_EQ(Asked, QStringList({QString::fromStdWString(NativePath(Path("setup.exe"))) + ": 0 entries, handed down"}));
    EXPECT_EQ(Content(Path("setup.exe")), "bytes");
}

TEST(NativePathTest, IsTheLongFormOfAnAbsolutePath)
{
    const struct {
        const char* path;
        const wchar_t* native;
    } cases[] = {
        {"C:/Users/jana/Stiahnuté/setup.exe", L"\\\\?\\C:\\Users\\jana\\Stiahnuté\\setup.exe"},
        {"C:/Users/jana/../eva/./a", L"\\\\?\\C:\\Users\\eva\\a"},
        {"//server/share/folder", L"\\\\?\\UNC\\server\\share\\folder"},
        {"\\\\?\\C:\\already", L"\\\\?\\C:\\already"},
        {"relative/file", L"relative\\file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativePath(QString::fromUtf8(c.path)), std::wstring(c.native)) << c.path;
}

TEST(CacheEntryTest, IsHeldByOneAtATimeAndGoesWhenEmpty)
{
    const QTemporaryDir cache;
    const QString path = cache.filePath("entry");
    {
        const Ref<TQuonCacheEntry> first = TQuonCacheEntry::TryHold(path);
        ASSERT_TRUE(first);
        EXPECT_FALSE(TQuonCacheEntry::TryHold(path));
        Write(first->PartialFilePath(0), "received");
    }
    // Bytes received stay for the next download.
    {
        const Ref<TQuonCacheEntry> again = TQuonCacheEntry::TryHold(path);
        ASSERT_TRUE(again);
        EXPECT_EQ(Content(again->PartialFilePath(0)), "received");
        again->Discard();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(TQuonCacheEntry::TryHold(path));
}

// A folder that another program is deleting refuses to be opened or made on Windows until it is gone;
// the entry is made again then. Wine opens such a folder as any other.
TEST(CacheEntryTest, IsHeldAfterAFolderBeingDeletedHasGone)
{
    const QTemporaryDir cache;
    const QString path = cache.filePath("entry");
    ASSERT_TRUE(QDir().mkdir(path));
    const HANDLE deleting = CreateFileW(NativePath(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(deleting, INVALID_HANDLE_VALUE);
    FILE_DISPOSITION_INFO disposition{TRUE};
    ASSERT_TRUE(SetFileInformationByHandle(deleting, FileDispositionInfo, &disposition, sizeof disposition));
    std::thread closer([deleting] {
        Sleep(300);
        CloseHandle(deleting);
    });
    Ref<TQuonCacheEntry> entry;
    EXPECT_NO_THROW(entry = TQuonCacheEntry::TryHold(path));
    closer.join();
    EXPECT_TRUE(entry);
}

// Stands in for the shell, which under Wine neither shows nor tells what it opened, and never asks for
// elevation: notes what it was asked, "verb file", and answers with the error it is given.
class ShellTest : public ::testing::Test
{
protected:
    static BOOL Execute(SHELLEXECUTEINFOW* anInfo)
    {
        Asked += QString::fromWCharArray(anInfo->lpVerb ? anInfo->lpVerb : L"") + u' '
            + QString::fromWCharArray(anInfo->lpFile);
        SetLastError(Error);
        return Error == ERROR_SUCCESS;
    }

    void SetUp() override
    {
        Asked.clear();
        Error = ERROR_SUCCESS;
        SetShellExecutor(&Execute);
    }
    void TearDown() override { SetShellExecutor(nullptr); }

    static inline QStringList Asked;
    static inline DWORD Error = ERROR_SUCCESS;
};

TEST_F(ShellTest, TheSavedFolderOpensItselfNotItsParent)
{
    const QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("Uložené súbory"));
    ASSERT_TRUE(QDir().mkdir(folder));
    std::optional<bool> answered;
    AskFileManagerToShow(QUrl::fromLocalFile(folder), [&answered](bool anAnswered) { answered = anAnswered; });
    ASSERT_TRUE(answered);
    EXPECT_TRUE(*answered);
    EXPECT_EQ(Asked, QStringList({QStringLiteral("open ") + QDir::toNativeSeparators(folder)}));
}

// The shell is asked off the main thread, whose loop goes on meanwhile; the answer comes on it. A user
// who declines the elevation prompt cancels the start.
TEST_F(ShellTest, TheStartFileIsOpenedCannotBeOpenedOrIsDeclined)
{
    const struct {
        DWORD error;
        TStartFileAnswer answer;
    } cases[] = {
        {ERROR_SUCCESS, sfOpened},
        {ERROR_CANCELLED, sfDeclined},
        {ERROR_NO_ASSOCIATION, sfCannotOpen},
        {ERROR_ACCESS_DENIED, sfCannotOpen},
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath("setup.exe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Error = c.error;
        Asked.clear();
        std::optional<TStartFileAnswer> answer;
        TWizardStartFileOpener::Open(path, nullptr, [&answer](TStartFileAnswer anAnswer) { answer = anAnswer; });
        EXPECT_FALSE(answer);
        ASSERT_TRUE(RunLoopUntil([&answer] { return answer.has_value(); }, 10000));
        EXPECT_EQ(*answer, c.answer);
        EXPECT_EQ(Asked, QStringList({QStringLiteral(" ") + QDir::toNativeSeparators(path)}));
    }
}

// The shell itself, for a file that nothing opens.
TEST(StartFileTest, AFileOfNoKnownTypeCannotBeOpened)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("installer.zbernik-no-such-type");
    Write(path, "bytes");
    std::optional<TStartFileAnswer> answer;
    TWizardStartFileOpener::Open(path, nullptr, [&answer](TStartFileAnswer anAnswer) { answer = anAnswer; });
    ASSERT_TRUE(RunLoopUntil([&answer] { return answer.has_value(); }, 10000));
    EXPECT_EQ(*answer, sfCannotOpen);
}

TEST(CredentialStoreTest, KeepsReadsAndForgetsAPassword)
{
    const TDorrikKeyringItem item{QStringLiteral("Zbernik test"), QStringLiteral("používateľ")};
    const QString password = QStringLiteral("heslo s mäkčeňom ✓");
    std::optional<TDorrikKeyring::TAnswer> written;
    TDorrikKeyring::Write(
        item, password, [&](TDorrikKeyring::TAnswer anAnswer, const QString&) { written = anAnswer; });
    // The answer comes after the call, as a keyring's does.
    EXPECT_FALSE(written);
    ASSERT_TRUE(RunLoopUntil([&] { return written.has_value(); }));
    EXPECT_EQ(*written, TDorrikKeyring::kaDone);

    std::optional<TDorrikKeyring::TAnswer> read;
    QString readPassword;
    TDorrikKeyring::Read(item, [&](TDorrikKeyring::TAnswer anAnswer, const QString& aPassword, const QString&) {
        read = anAnswer;
        readPassword = aPassword;
    });
    ASSERT_TRUE(RunLoopUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, TDorrikKeyring::kaDone);
    EXPECT_EQ(readPassword, password);

    std::optional<TDorrikKeyring::TAnswer> removed;
    TDorrikKeyring::Remove(item, [&](TDorrikKeyring::TAnswer anAnswer, const QString&) { removed = anAnswer; });
    ASSERT_TRUE(RunLoopUntil([&] { return removed.has_value(); }));
    EXPECT_EQ(*removed, TDorrikKeyring::kaDone);
    read.reset();
    TDorrikKeyring::Read(
        item, [&](TDorrikKeyring::TAnswer anAnswer, const QString&, const QString&) { read = anAnswer; });
    ASSERT_TRUE(RunLoopUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, TDorrikKeyring::kaNoItem);
}

// The credential store matches names without regard to case: a user id or a proxy host typed another
// way at the next login names the item just written, which the saving must not then remove as the old one.
TEST(CredentialStoreTest, APasswordSavedAgainUnderANameOfAnotherCaseStays)
{
    const struct {
        const char* name;
        QString firstUser, nextUser, firstHost, nextHost;
    } cases[] = {
        {"user id", "demo", "Demo", "proxy.example.sk", "proxy.example.sk"},
        {"proxy host", "demo", "demo", "proxy.example.sk", "Proxy.Example.SK"},
    };
    const QString configPath = TheDorrik()->ConfigFilePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [user, host] : {std::pair(c.firstUser, c.firstHost), std::pair(c.nextUser, c.nextHost)}) {
            SaveConfigAfterLogin(TQuonAuthorization::Create(user, QStringLiteral("heslo")), true,
                TProxyConfig::Create(TProxyCustomRouting::Create(host, 3128),
                    TProxyAuthorization::Create(user, QStringLiteral("proxy heslo"))),
                true, [](const QString& aPath, const QString& aReason) {
                    ADD_FAILURE() << "not saved: " << aPath.toStdString() << ": " << aReason.toStdString();
                });
            ASSERT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
        }
        const Ref<YDorrikConfig> next = TDorrikConfig::LoadFromFile(configPath);
        bool read = false;
        ReadPasswordsFromKeyring(next, [&read] { read = true; });
        ASSERT_TRUE(RunLoopUntil([&read] { return read; }));
        ASSERT_TRUE(next->QuonAuthorization());
        ASSERT_TRUE(next->ProxyAuthorization());
        EXPECT_EQ(next->QuonAuthorization()->Password(), QStringLiteral("heslo"));
        EXPECT_EQ(next->ProxyAuthorization()->Password(), QStringLiteral("proxy heslo"));

        // Nothing of the test stays in the prefix's store and file.
        SaveConfigAfterLogin(TQuonAuthorization::Create(c.nextUser, {}), false,
            TProxyConfig::Create(TProxyCustomRouting::Create(c.nextHost, 3128), nullptr), false,
            [](const QString&, const QString&) { });
        ASSERT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
        QFile::remove(configPath);
    }
}

} // namespace
