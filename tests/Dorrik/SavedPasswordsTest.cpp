// Saving the configuration after a login and reading it at the next start, with the real keyring on
// the private session bus, and without any.
#include "Dorrik.h"
#include "TDorrik.h"
#include "TDorrikConfig.h"
#include "TDorrikKeyring.h"
#include "TProxyAuthorization.h"
#include "TProxyConfig.h"
#include "TProxyCustomRouting.h"
#include "TProxySystemRouting.h"
#include "TQuonAuthorization.h"
#include "TVellLog.h"
#include "TestFiles.h"
#include "TestKeyring.h"
#include "TestLogCapture.h"
#include "TestLoop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace {

// The program's data folder in a home of the test's own.
class TTestDataHome
{
public:
    // The old value is read while the members are initialized, before the body overwrites the
    // variable.
    TTestDataHome()
        : fPrevious(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(fHome.path()));
    }
    // The variable is put back before fHome is destroyed and removes its folder. One that was
    // unset comes back empty, which the XDG rules treat the same.
    ~TTestDataHome() { qputenv("XDG_DATA_HOME", fPrevious); }
    TTestDataHome(const TTestDataHome&) = delete;
    TTestDataHome& operator=(const TTestDataHome&) = delete;

private:
    QTemporaryDir fHome;
    QByteArray fPrevious;
};

// An empty host means the system's proxy, and an empty user name means no proxy credentials at
// all, whatever the password is. A given host gets port 3128, which therefore shows up in the
// expected files and keyring labels.
Ref<YProxyConfig> ProxyAt(const QString& aHost, const QString& aUserName, const QString& aPassword)
{
    return TProxyConfig::Create(aHost.isEmpty() ? Ref<YProxyRouting>(TProxySystemRouting::Create())
                                                : Ref<YProxyRouting>(TProxyCustomRouting::Create(aHost, 3128)),
        aUserName.isEmpty() ? nullptr : TProxyAuthorization::Create(aUserName, aPassword));
}

// What SaveConfigAfterLogin told of files it could not write, as "path: reason".
struct TNotSaved {
    QStringList Told;
    TConfigNotSaved Tell()
    {
        // The function keeps a pointer to this object, so the object has to outlive the keyring's
        // answers too: a failure can still be told after SaveConfigAfterLogin has returned.
        return [this](const QString& aFilePath, const QString& aReason) {
            Told.append(aFilePath + QStringLiteral(": ") + aReason);
        };
    }
};

// SaveConfigAfterLogin, and its keyring's answers; the writing is expected to succeed unless anOnNotSaved
// is given.
void Save(const QString& aUserId, bool aSaveQuon, const Ref<YProxyConfig>& aProxy, bool aSaveProxy,
    TConfigNotSaved anOnNotSaved = nullptr)
{
    // A test that expects no trouble need not pass anything: a file that is not saved then fails
    // the test by itself, without ending it.
    if (!anOnNotSaved)
        anOnNotSaved = [](const QString& aFilePath, const QString& aReason) {
            ADD_FAILURE() << "not saved: " << aFilePath.toStdString() << ": " << aReason.toStdString();
        };
    // The password follows from the user id, "heslo jana" for "jana", so tests can state it
    // without passing it.
    SaveConfigAfterLogin(TQuonAuthorization::Create(aUserId, QStringLiteral("heslo ") + aUserId), aSaveQuon, aProxy,
        aSaveProxy, anOnNotSaved);
    // The keyring answers through the event loop. Waiting until it is idle makes both the keyring
    // items and the file final when this returns, so callers can check them at once.
    EXPECT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
}

// A folder where the configuration file was: it cannot be replaced by a file, also not by root.
void PutFolderInPlaceOfTheConfigFile()
{
    // The file goes first because mkpath cannot make a folder where a file stands. The inner
    // folder keeps the outer one from being empty, so it cannot be removed as an empty folder
    // either.
    const QString path = TheDorrik()->ConfigFilePath();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
}

QString FolderReason()
{
    // The system's own wording for this error depends on the locale, so it is asked for rather
    // than written out.
    return QString::fromLocal8Bit(std::strerror(EISDIR));
}

QByteArray ConfigText()
{
    return FileContent(TheDorrik()->ConfigFilePath());
}

// The configuration as the next start has it, once the keyring has answered.
Ref<YDorrikConfig> NextStart()
{
    // Two steps, as at a real start: the file gives the names and any obscured passwords, then the
    // keyring's answers complete the same configuration object. Describing it before the callback
    // has run could miss passwords.
    const Ref<YDorrikConfig> config = TDorrikConfig::LoadFromFile(TheDorrik()->ConfigFilePath());
    bool read = false;
    ReadPasswordsFromKeyring(config, [&read] { read = true; });
    EXPECT_TRUE(RunLoopUntil([&read] { return read; }));
    return config;
}

// Missing credentials read "none", while credentials with an empty password read "jana/", so the
// two cannot be mistaken for each other.
QString Describe(const Ref<YDorrikConfig>& aConfig)
{
    const Ref<YQuonAuthorization> quon = aConfig->QuonAuthorization();
    const Ref<YProxyAuthorization> proxy = aConfig->ProxyAuthorization();
    return (quon ? quon->UserId() + u'/' + quon->Password() : QStringLiteral("none")) + QStringLiteral("; ")
        + (proxy ? proxy->UserName() + u'/' + proxy->Password() : QStringLiteral("none"));
}

class SavedPasswordsTest : public PrivateKeyringTest
{
protected:
    // GoogleTest makes a new fixture object for each test, so each starts in an empty home without
    // a configuration file.
    TTestDataHome fHome;
};

// Where no Secret Service answers: this program's session bus has none.
class SavedPasswordsWithoutKeyringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Once another test of the same process has started the private keyring, refusals can no
        // longer be provoked here. Skipping in SetUp also keeps the test's body from running.
        if (PrivateKeyring::WasStarted())
            GTEST_SKIP() << "a keyring of this program runs; run this test on its own, as ctest does";
    }

    TTestDataHome fHome;
};

} // namespace

TEST_F(SavedPasswordsTest, PasswordsLiveInTheKeyringAndComeBackAtTheNextStart)
{
    Save(QStringLiteral("jana"), true, ProxyAt(QStringLiteral("proxy.example.sk"), "pavol", "proxy heslo"), true);

    // The whole text is compared, so a password in any form, or a marker in its place, would fail
    // the test. A name without a password is what tells the next start to ask the keyring.
    EXPECT_EQ(ConfigText(),
        R"({"Authorization":{"UserId":"jana"},"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.example.sk","Port":3128},)"
        R"("Authorization":{"UserName":"pavol"}}})");
    // From label to password. The label of a proxy item holds host and port, so the same user at
    // two proxies has two items.
    const QMap<QString, QString> expected = {{QStringLiteral("Zbernik (Brumo SK): jana"), QStringLiteral("heslo jana")},
        {QStringLiteral("Zbernik (proxy proxy.example.sk:3128): pavol"), QStringLiteral("proxy heslo")}};
    EXPECT_EQ(KeyringItems(), expected);
    EXPECT_EQ(Describe(NextStart()), QStringLiteral("jana/heslo jana; pavol/proxy heslo"));
}

TEST_F(SavedPasswordsTest, AnObscuredPasswordOfAnOlderFileMovesIntoTheKeyring)
{
    // Neither password is marked as held by the keyring, so SaveToFile writes both into the file
    // in their obscured form.
    TDorrikConfig::Create(TQuonAuthorization::Create(QStringLiteral("jana"), QStringLiteral("heslo jana")),
        TProxySystemRouting::Create(),
        TProxyAuthorization::Create(QStringLiteral("pavol"), QStringLiteral("proxy heslo")))
        ->SaveToFile(TheDorrik()->ConfigFilePath());
    // The keyring has no items yet; both passwords have to come from the file.
    const Ref<YDorrikConfig> older = NextStart();
    EXPECT_EQ(Describe(older), QStringLiteral("jana/heslo jana; pavol/proxy heslo"));

    // Save builds "heslo jana" again from the user id, so this login uses the same credentials as
    // the older file.
    Save(older->QuonAuthorization()->UserId(), true, ProxyAt({}, "pavol", "proxy heslo"), true);

    EXPECT_FALSE(ConfigText().contains("Password")) << ConfigText().toStdString();
    // The keys of a QMap come sorted, hence this order. Without a host of its own the proxy item
    // is labelled as the system proxy.
    EXPECT_EQ(KeyringItems().keys(),
        QStringList({QStringLiteral("Zbernik (Brumo SK): jana"), QStringLiteral("Zbernik (system proxy): pavol")}));
    EXPECT_EQ(Describe(NextStart()), QStringLiteral("jana/heslo jana; pavol/proxy heslo"));
}

TEST_F(SavedPasswordsTest, CredentialsNoLongerKeptLeaveTheKeyring)
{
    // Each row is the second login, made after one that kept jana and the proxy user pavol; items
    // lists the labels that may remain after it.
    const struct {
        const char* name;
        QString userId;
        bool saveQuon;
        Ref<YProxyConfig> proxy;
        bool saveProxy;
        QStringList items;
    } cases[] = {
        {"forgotten", "jana", false, ProxyAt("proxy.example.sk", "pavol", "x"), false, {}},
        {"another user", "eva", true, ProxyAt("proxy.example.sk", "pavol", "x"), true,
            {"Zbernik (Brumo SK): eva", "Zbernik (proxy proxy.example.sk:3128): pavol"}},
        {"another proxy", "jana", true, ProxyAt("proxy2.example.sk", "pavol", "x"), true,
            {"Zbernik (Brumo SK): jana", "Zbernik (proxy proxy2.example.sk:3128): pavol"}},
        {"proxy forgotten", "jana", true, ProxyAt("proxy.example.sk", "pavol", "x"), false,
            {"Zbernik (Brumo SK): jana"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Save(QStringLiteral("jana"), true, ProxyAt(QStringLiteral("proxy.example.sk"), "pavol", "x"), true);
        // Without both items at the start, finding one gone afterwards would prove nothing.
        ASSERT_EQ(KeyringItems().size(), 2);

        Save(c.userId, c.saveQuon, c.proxy, c.saveProxy);
        // An item that is no longer wanted has to be removed also when another takes its place:
        // after "another user" only eva's is left, not jana's beside it.
        EXPECT_EQ(KeyringItems().keys(), c.items);
        // What is left in the keyring is read back; the file names only what is kept.
        EXPECT_EQ(ConfigText().contains("Authorization\":{\"UserId"), c.saveQuon);
        // A login that keeps nothing empties keyring and file for the next row.
        Save(QStringLiteral("x"), false, ProxyAt({}, {}, {}), false);
    }
}

// The first writing fails: the keyring keeps the items that the file as it was names, and the caller is
// told during the call.
TEST_F(SavedPasswordsTest, AFileThatCannotBeWrittenIsToldAndLeavesTheKeyringAsItWas)
{
    Save(QStringLiteral("jana"), true, ProxyAt(QStringLiteral("proxy.example.sk"), "pavol", "x"), true);
    const QMap<QString, QString> before = KeyringItems();
    ASSERT_EQ(before.size(), 2);
    PutFolderInPlaceOfTheConfigFile();

    TNotSaved notSaved;
    // Called directly and not through Save, so that what was told can be checked before the event
    // loop runs.
    SaveConfigAfterLogin(TQuonAuthorization::Create(QStringLiteral("eva"), QStringLiteral("heslo eva")), true,
        ProxyAt({}, {}, {}), false, notSaved.Tell());
    EXPECT_EQ(notSaved.Told, QStringList{TheDorrik()->ConfigFilePath() + QStringLiteral(": ") + FolderReason()});
    EXPECT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
    // Had the items been changed before the file was written, jana's would be gone while the last
    // good file still named her.
    EXPECT_EQ(KeyringItems(), before);
    // Checked again after the keyring went idle: no later answer may report the same failure a
    // second time.
    EXPECT_EQ(notSaved.Told.size(), 1);
}

// A keyring that waits for the user to unlock it: an ending program waits a while for its changes, and
// never for a read.
TEST_F(SavedPasswordsTest, AnEndingProgramWaitsForChangesOnlyAndNotForLong)
{
    TStoppedKeyring stopped;
    bool read = false;
    // This read cannot be answered while the keyring is stopped, so it is still open during all
    // the waits below.
    TDorrikKeyring::Read(QuonKeyringItem(QStringLiteral("jana")), [&read](auto&&...) { read = true; });
    // True although the read is pending, because only writes and removals count as changes.
    EXPECT_TRUE(TDorrikKeyring::WaitForChanges(TDorrikKeyring::kExitWaitLimit));
    EXPECT_FALSE(read);

    bool written = false;
    TDorrikKeyring::Write(
        QuonKeyringItem(QStringLiteral("jana")), QStringLiteral("heslo"), [&written](auto&&...) { written = true; });
    // Now a change is pending, and the wait has to give up after its 200 ms and return false
    // instead of holding up the exit.
    EXPECT_FALSE(TDorrikKeyring::WaitForChanges(std::chrono::milliseconds(200)));
    EXPECT_FALSE(written);

    stopped.Continue();
    // Once the keyring goes on, the same write completes within the wait, and its callback has run
    // by the time the wait returns.
    EXPECT_TRUE(TDorrikKeyring::WaitForChanges(TDorrikKeyring::kExitWaitLimit));
    EXPECT_TRUE(written);
    // The read's callback refers to a local variable, so it has to have run before the test
    // returns.
    EXPECT_TRUE(RunLoopUntil([&read] { return read; }));
}

// The keyring refuses both passwords and the file cannot take them either: told once, not per password.
TEST_F(SavedPasswordsWithoutKeyringTest, AFileThatCannotTakeTheRefusedPasswordsIsToldOnce)
{
    TNotSaved notSaved;
    SaveConfigAfterLogin(TQuonAuthorization::Create(QStringLiteral("jana"), QStringLiteral("heslo jana")), true,
        ProxyAt(QStringLiteral("proxy.example.sk"), "pavol", "proxy heslo"), true, notSaved.Tell());
    // The first writing, which leaves the passwords to the keyring, succeeded. Only the second
    // one, after the refusal, is to fail.
    EXPECT_EQ(notSaved.Told, QStringList());
    // The keyring answers only once the loop runs.
    PutFolderInPlaceOfTheConfigFile();
    EXPECT_TRUE(RunLoopUntil([] { return !TDorrikKeyring::Busy(); }));
    // The list has exactly one entry although two passwords were refused.
    EXPECT_EQ(notSaved.Told, QStringList{TheDorrik()->ConfigFilePath() + QStringLiteral(": ") + FolderReason()});
}

TEST_F(SavedPasswordsWithoutKeyringTest, TheFileKeepsThePasswordsObscuredAndSaysWhy)
{
    const TTestLogCapture log(AppLog(), llWarning);
    Save(QStringLiteral("jana"), true, ProxyAt(QStringLiteral("proxy.example.sk"), "pavol", "proxy heslo"), true);

    // Loaded without asking the keyring, so these passwords can only come from the file.
    const Ref<YDorrikConfig> config = TDorrikConfig::LoadFromFile(TheDorrik()->ConfigFilePath());
    EXPECT_FALSE(config->QuonPasswordInKeyring());
    EXPECT_FALSE(config->ProxyPasswordInKeyring());
    EXPECT_EQ(Describe(config), QStringLiteral("jana/heslo jana; pavol/proxy heslo"));
    // The normal start has to give the same: a password found in the file is not replaced by the
    // answer of a keyring that is not there.
    EXPECT_EQ(Describe(NextStart()), QStringLiteral("jana/heslo jana; pavol/proxy heslo"));
    // One warning for each password, the service's and the proxy's.
    const QStringList refused = log.Lines().filter(QStringLiteral("the configuration file keeps it obscured"));
    EXPECT_EQ(refused.size(), 2) << log.Lines().join(u'\n').toStdString();
}

// The keyring's refusal comes after a login that no longer keeps the credentials: the file gets nothing.
TEST_F(SavedPasswordsWithoutKeyringTest, ARefusalAfterALaterLoginThatForgetsThePasswordsKeepsNothing)
{
    const TTestLogCapture log(AppLog(), llWarning);
    const Ref<YProxyConfig> proxy = ProxyAt(QStringLiteral("proxy.example.sk"), "pavol", "proxy heslo");
    TNotSaved notSaved;
    // The loop does not run between this login and the next, so both refusals are still to come
    // when the second login writes its file.
    SaveConfigAfterLogin(TQuonAuthorization::Create(QStringLiteral("jana"), QStringLiteral("heslo jana")), true, proxy,
        true, notSaved.Tell());
    // Waiting inside Save lets the refusals of the first login arrive. They have to be matched
    // against what is kept now, not against what was kept when they were asked for.
    Save(QStringLiteral("jana"), false, proxy, false);
    EXPECT_EQ(notSaved.Told, QStringList());

    EXPECT_EQ(Describe(TDorrikConfig::LoadFromFile(TheDorrik()->ConfigFilePath())), QStringLiteral("none; none"));
    EXPECT_FALSE(ConfigText().contains("Password")) << ConfigText().toStdString();
    // Both refused passwords are dropped, and each is logged.
    EXPECT_EQ(log.Lines().filter(QStringLiteral("a later saving no longer keeps it")).size(), 2)
        << log.Lines().join(u'\n').toStdString();
}

TEST_F(SavedPasswordsWithoutKeyringTest, PasswordsLeftToAMissingKeyringStayEmpty)
{
    const Ref<YDorrikConfig> saved = TDorrikConfig::Create(
        TQuonAuthorization::Create(QStringLiteral("jana"), {}), TProxySystemRouting::Create(), nullptr);
    // Makes SaveToFile leave the password out. Without it the empty password would be written as
    // an empty text, and the next start would have no reason to ask the keyring.
    saved->SetQuonPasswordInKeyring(true);
    saved->SaveToFile(TheDorrik()->ConfigFilePath());
    const TTestLogCapture log(AppLog(), llWarning);

    // The user id survives, so only the password is missing after the failed read.
    EXPECT_EQ(Describe(NextStart()), QStringLiteral("jana/; none"));
    EXPECT_EQ(
        log.Lines().filter(QStringLiteral("Keyring did not give password \"Zbernik (Brumo SK): jana\"")).size(), 1)
        << log.Lines().join(u'\n').toStdString();
}
