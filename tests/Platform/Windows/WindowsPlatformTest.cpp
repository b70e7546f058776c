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
#include "WizardShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

#include <aclapi.h>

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

// Whether the file at aPath has an ACE that its folder handed down to everyone.
bool EveryoneInherits(const QString& aPath)
{
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(NativePath(aPath).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
            &list, nullptr, &descriptor)
        != ERROR_SUCCESS)
        return false;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    bool found = false;
    for (DWORD index = 0; list && index < list->AceCount && !found; ++index) {
        ACE_HEADER* header = nullptr;
        if (GetAce(list, index, reinterpret_cast<void**>(&header)) && header->AceType == ACCESS_ALLOWED_ACE_TYPE
            && (header->AceFlags & INHERITED_ACE))
            found = EqualSid(&reinterpret_cast<ACCESS_ALLOWED_ACE*>(header)->SidStart, everyone);
    }
    FreeSid(everyone);
    LocalFree(descriptor);
    return found;
}

// A folder that hands down reading to everyone, as a shared folder of a company may.
void ShareWithEveryone(const QString& aFolder)
{
    EXPLICIT_ACCESS_W access{};
    access.grfAccessPermissions = GENERIC_READ;
    access.grfAccessMode = GRANT_ACCESS;
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    access.Trustee.ptstrName = const_cast<wchar_t*>(L"EVERYONE");
    PACL list = nullptr;
    ASSERT_EQ(SetEntriesInAclW(1, &access, nullptr, &list), DWORD(ERROR_SUCCESS));
    std::wstring path = NativePath(aFolder);
    EXPECT_EQ(SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, list, nullptr),
        DWORD(ERROR_SUCCESS));
    LocalFree(list);
}

// A file renamed out of the download cache takes the rights of the folder it is saved into, as a new
// file there would; one moved back is the cache's again.
TEST_F(SavedFileSystemTest, ASavedFileTakesTheRightsOfItsFolder)
{
    ASSERT_TRUE(QDir().mkdir(Path("shared")));
    ShareWithEveryone(Path("shared"));
    Write(Path("shared/new"), "bytes");
    ASSERT_TRUE(EveryoneInherits(Path("shared/new")));
    ASSERT_TRUE(QDir().mkdir(Path("cache")));
    Write(Path("cache/spooled"), "bytes");
    ASSERT_FALSE(EveryoneInherits(Path("cache/spooled")));

    ASSERT_EQ(RenameNew(Path("cache/spooled"), Path("shared/saved")), qrRenamed);
    GiveNewFileRights(Path("shared/saved"));
    EXPECT_TRUE(EveryoneInherits(Path("shared/saved")));
    ASSERT_EQ(RenameNew(Path("shared/saved"), Path("cache/spooled")), qrRenamed);
    MakeFilePrivate(Path("cache/spooled"));
    EXPECT_FALSE(EveryoneInherits(Path("cache/spooled")));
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

// A folder that another program is deleting refuses to be opened until it is gone; the entry is made
// again then.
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

// The shell's answer: a user who declines the elevation prompt cancels the start.
TEST(StartFileTest, AnswerOfTheShellIsOpenedCannotOpenOrDeclined)
{
    const struct {
        bool executed;
        DWORD error;
        TStartFileAnswer answer;
    } cases[] = {
        {true, ERROR_SUCCESS, sfOpened},
        {false, ERROR_CANCELLED, sfDeclined},
        {false, ERROR_NO_ASSOCIATION, sfCannotOpen},
        {false, ERROR_FILE_NOT_FOUND, sfCannotOpen},
        {false, ERROR_ACCESS_DENIED, sfCannotOpen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartFileAnswerOf(c.executed, c.error), c.answer) << c.error;
}

// The shell is asked off the main thread, whose loop goes on meanwhile; the answer comes on it.
TEST(StartFileTest, AFileOfNoKnownTypeCannotBeOpened)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("installer.zbernik-no-such-type");
    Write(path, "bytes");
    std::optional<TStartFileAnswer> answer;
    TWizardStartFileOpener::Open(path, nullptr, [&answer](TStartFileAnswer anAnswer) { answer = anAnswer; });
    EXPECT_FALSE(answer);
    ASSERT_TRUE(RunLoopUntil([&answer] { return answer.has_value(); }));
    EXPECT_EQ(*answer, sfCannotOpen);
}

// The tests' own program in place of the shell's folder window, for the test's life: the open command
// of folders for this user, and where it writes how it was started.
class TFolderWindowRecorder
{
public:
    TFolderWindowRecorder()
    {
        qputenv("ZBERNIK_TEST_START_RECORD", QFile::encodeName(RecordPath()));
        const std::wstring command = L"\"" + NativePath(QCoreApplication::applicationDirPath()
                                                     + QStringLiteral("/zbernik-start-recorder.exe"))
            + L"\" \"%1\"";
        for (const wchar_t* key : kKeys)
            RegSetKeyValueW(HKEY_CURRENT_USER, key, nullptr, REG_SZ, command.c_str(),
                DWORD((command.size() + 1) * sizeof(wchar_t)));
    }
    ~TFolderWindowRecorder()
    {
        for (const wchar_t* key : kKeys)
            RegDeleteKeyW(HKEY_CURRENT_USER, key);
        qunsetenv("ZBERNIK_TEST_START_RECORD");
    }
    TFolderWindowRecorder(const TFolderWindowRecorder&) = delete;
    TFolderWindowRecorder& operator=(const TFolderWindowRecorder&) = delete;

    // The command line the program was started with, once it has written it.
    QString CommandLine() const
    {
        if (!RunLoopUntil([this] { return QFile::exists(RecordPath()); }))
            return {};
        return QString::fromUtf8(Content(RecordPath())).section(u'\n', 0, 0);
    }

private:
    static constexpr const wchar_t* kKeys[] = {
        L"Software\\Classes\\Directory\\shell\\open\\command", L"Software\\Classes\\Folder\\shell\\open\\command"};
    QString RecordPath() const { return fFolder.filePath("record"); }

    QTemporaryDir fFolder;
};

TEST(FileManagerTest, ShowsTheFolderItselfNotItsParent)
{
    const QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("Uložené súbory"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const TFolderWindowRecorder recorder;
    std::optional<bool> answered;
    AskFileManagerToShow(QUrl::fromLocalFile(folder), [&answered](bool anAnswered) { answered = anAnswered; });
    ASSERT_TRUE(answered);
    EXPECT_TRUE(*answered);
    EXPECT_TRUE(recorder.CommandLine().endsWith(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(folder))))
        << recorder.CommandLine().toStdString();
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
