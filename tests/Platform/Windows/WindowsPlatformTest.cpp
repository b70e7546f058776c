#include "Dorrik.h"
#include "EAbort.h"
#include "EFileError.h"
#include "QuonFileSystem.h"
#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TDorrikKeyring.h"
#include "TProxyAuthorization.h"
#include "TProxyConfig.h"
#include "TProxyCustomRouting.h"
#include "TQuonAuthorization.h"
#include "TQuonCacheEntry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// Runs the main loop until aDone holds, 10 s at most.
template <class Condition> bool RunUntil(Condition aDone)
{
    const QDeadlineTimer deadline(10000);
    while (!aDone() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return aDone();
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
    CopyNew(Path("source"), Path("copy"), NewFileMode(), {});
    EXPECT_EQ(Content(Path("copy")), bytes);

    Write(Path("users"), "the user's");
    EXPECT_THROW(CopyNew(Path("source"), Path("users"), NewFileMode(), {}), EFileError);
    EXPECT_EQ(Content(Path("users")), "the user's");

    EXPECT_THROW(CopyNew(Path("source"), Path("canceled"), NewFileMode(), [] { return true; }), EAbort);
    EXPECT_FALSE(QFile::exists(Path("canceled")));
    EXPECT_EQ(Content(Path("source")), bytes);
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

TEST(CredentialStoreTest, KeepsReadsAndForgetsAPassword)
{
    const TDorrikKeyringItem item{QStringLiteral("Zbernik test"), QStringLiteral("používateľ")};
    const QString password = QStringLiteral("heslo s mäkčeňom ✓");
    std::optional<TDorrikKeyring::TAnswer> written;
    TDorrikKeyring::Write(
        item, password, [&](TDorrikKeyring::TAnswer anAnswer, const QString&) { written = anAnswer; });
    // The answer comes after the call, as a keyring's does.
    EXPECT_FALSE(written);
    ASSERT_TRUE(RunUntil([&] { return written.has_value(); }));
    EXPECT_EQ(*written, TDorrikKeyring::kaDone);

    std::optional<TDorrikKeyring::TAnswer> read;
    QString readPassword;
    TDorrikKeyring::Read(item, [&](TDorrikKeyring::TAnswer anAnswer, const QString& aPassword, const QString&) {
        read = anAnswer;
        readPassword = aPassword;
    });
    ASSERT_TRUE(RunUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, TDorrikKeyring::kaDone);
    EXPECT_EQ(readPassword, password);

    std::optional<TDorrikKeyring::TAnswer> removed;
    TDorrikKeyring::Remove(item, [&](TDorrikKeyring::TAnswer anAnswer, const QString&) { removed = anAnswer; });
    ASSERT_TRUE(RunUntil([&] { return removed.has_value(); }));
    EXPECT_EQ(*removed, TDorrikKeyring::kaDone);
    read.reset();
    TDorrikKeyring::Read(
        item, [&](TDorrikKeyring::TAnswer anAnswer, const QString&, const QString&) { read = anAnswer; });
    ASSERT_TRUE(RunUntil([&] { return read.has_value(); }));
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
            ASSERT_TRUE(RunUntil([] { return !TDorrikKeyring::Busy(); }));
        }
        const Ref<YDorrikConfig> next = TDorrikConfig::LoadFromFile(configPath);
        bool read = false;
        ReadPasswordsFromKeyring(next, [&read] { read = true; });
        ASSERT_TRUE(RunUntil([&read] { return read; }));
        ASSERT_TRUE(next->QuonAuthorization());
        ASSERT_TRUE(next->ProxyAuthorization());
        EXPECT_EQ(next->QuonAuthorization()->Password(), QStringLiteral("heslo"));
        EXPECT_EQ(next->ProxyAuthorization()->Password(), QStringLiteral("proxy heslo"));

        // Nothing of the test stays in the prefix's store and file.
        SaveConfigAfterLogin(TQuonAuthorization::Create(c.nextUser, {}), false,
            TProxyConfig::Create(TProxyCustomRouting::Create(c.nextHost, 3128), nullptr), false,
            [](const QString&, const QString&) { });
        ASSERT_TRUE(RunUntil([] { return !TDorrikKeyring::Busy(); }));
        QFile::remove(configPath);
    }
}

} // namespace
