/*
 * Checks how the configuration is written to its JSON file and read back, using real files in a
 * temporary folder. Describe turns a loaded configuration into one line, and the tables compare
 * that line, or the exact bytes of the file, with what is expected. Reading is all or nothing: a
 * missing, damaged or invalid part gives the complete defaults instead of an error. Saving raises
 * an error when it fails and has to leave the previous file as it was, with no temporary file
 * beside it.
 */
#include "TDorrikConfig.h"
#include "Dorrik.h"
#include "EException.h"
#include "EFileError.h"
#include "TProxyAuthorization.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TProxySystemRouting.h"
#include "TQuonAuthorization.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

// Both the file texts and the expected descriptions are built from this password, so it can be
// changed here alone only if the literals "tajne heslo" below change too.
const QString kPassword = QStringLiteral("tajne heslo");
// What Describe gives for a configuration without credentials and with the system's proxy, thus
// for each file that is refused.
const QString kDefaults = QStringLiteral("Quon=none; Routing=<TProxySystemRouting>; Proxy=none");

// The file's text with "{pw}" standing for kPassword as the file holds it.
QByteArray FileText(const char* aText)
{
    // The password is encrypted when the test runs, so the rows fit a build with any key. A text
    // without the mark passes through unchanged.
    return QByteArray(aText).replace("{pw}", EncryptPassword(kPassword).toLatin1());
}

// "name/password", or "name/(keyring)" where the keyring holds the password (the empty one stands in).
QString Credentials(const QString& aName, const QString& aPassword, bool anInKeyring)
{
    // A configuration that leaves the password to the keyring has to hold an empty one. If it
    // holds another, the name is dropped and the result matches no expected line.
    if (anInKeyring)
        return aPassword.isEmpty() ? aName + QStringLiteral("/(keyring)") : QStringLiteral("(keyring with a password)");
    return aName + QLatin1Char('/') + aPassword;
}

// All the configuration holds, passwords included, in one line.
QString Describe(const Ref<YDorrikConfig>& aConfig)
{
    // Credentials may be nil and then read "none", but the routing is used unchecked, so the
    // configuration has to have one.
    const Ref<YQuonAuthorization> quon = aConfig->QuonAuthorization();
    const Ref<YProxyAuthorization> proxy = aConfig->ProxyAuthorization();
    // All three values go into one call of arg, which replaces the marks in a single pass; a "%1"
    // inside a user name stays as it is.
    return QStringLiteral("Quon=%1; Routing=%2; Proxy=%3")
        .arg(quon ? Credentials(quon->UserId(), quon->Password(), aConfig->QuonPasswordInKeyring())
                  : QStringLiteral("none"),
            aConfig->ProxyRouting()->Info(),
            proxy ? Credentials(proxy->UserName(), proxy->Password(), aConfig->ProxyPasswordInKeyring())
                  : QStringLiteral("none"));
}

// While it lives, a file cannot grow beyond aSize bytes: writing more fails as on a full disk.
class TFileSizeLimit
{
public:
    // Only the soft limit is lowered. The hard one stays, because a process without privileges
    // could not raise it again. The limit holds for all files the process writes, so an object of
    // this class should live just as long as the one operation under test.
    explicit TFileSizeLimit(rlim_t aSize)
    {
        fIsSet = getrlimit(RLIMIT_FSIZE, &fPrevious) == 0;
        rlimit limit = fPrevious;
        limit.rlim_cur = aSize;
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the code under test can handle, so it has to be set
        // before the limit takes effect.
        fPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        fIsSet = fIsSet && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The limit goes first and the signal handler second, so there is no moment when the low limit
    // meets the default action. If the limit was never set, fPrevious may hold no real values and
    // is not applied.
    ~TFileSizeLimit()
    {
        if (fIsSet)
            setrlimit(RLIMIT_FSIZE, &fPrevious);
        std::signal(SIGXFSZ, fPreviousHandler);
    }
    // A copy would put the previous limit and handler back a second time, possibly while another
    // object still needs its own.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    // A test has to ask this first; without the limit the save would succeed and the test would
    // blame the wrong code.
    bool IsSet() const { return fIsSet; }

private:
    rlimit fPrevious{};
    void (*fPreviousHandler)(int) = SIG_DFL;
    bool fIsSet = false;
};

class TDorrikConfigTest : public ::testing::Test
{
protected:
    QString ConfigPath() const { return fFolder.filePath(QStringLiteral("Config.json")); }

    // Replaces the whole content. The file is closed when the function returns, so the bytes are
    // in place for the next reader. A failed assertion leaves only this function, not the test
    // that called it.
    void WriteConfig(const QByteArray& aContent) const
    {
        QFile file(ConfigPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(aContent), aContent.size());
    }

    QByteArray ConfigContent() const
    {
        QFile file(ConfigPath());
        // The mark keeps a missing file apart from an empty one, which gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The names in the folder, temporary files included.
    QStringList Names() const
    {
        // Without the Hidden flag, a leftover temporary file whose name begins with a dot would go
        // unnoticed.
        return QDir(fFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir fFolder;
};

} // namespace

TEST_F(TDorrikConfigTest, LoadsWhatTheFileHoldsOrElseTheDefaults)
{
    const QString direct = QStringLiteral("Quon=none; Routing=<TProxyDirectRouting>; Proxy=none");
    const QString custom
        = QStringLiteral("Quon=none; Routing=<TProxyCustomRouting: Host=\"proxy.local\", Port=3128>; Proxy=none");
    // Most faulty rows name a routing other than the system's, so a routing that survived the
    // fault would show. Kind, host and names lose outer spaces, but letter case counts. A missing
    // password means that the keyring holds it, while an empty one is a password. The port has to
    // be a whole number from 1 to 65535: 65536 is one too many, and 4294967296 is 2 to the 32nd,
    // which would become 0 if cut to 32 bits. In the row that is not UTF-8, the byte C3 needs a
    // continuation byte, and 28 is none.
    const struct {
        const char* name;
        const char* content; // nullptr: no file
        QString expected;
    } cases[] = {
        {"missing file", nullptr, kDefaults},
        {"empty file", "", kDefaults},
        {"not JSON", R"({"Proxy":{"Routing":{"Kind":"Direct"}})", kDefaults},
        {"root not an object", R"([{"Proxy":{"Routing":{"Kind":"Direct"}}}])", kDefaults},
        {"no proxy", "{}", kDefaults},
        {"proxy not an object", R"({"Proxy":"Direct"})", kDefaults},
        {"no routing", R"({"Proxy":{}})", kDefaults},
        {"names compared exactly", R"({"proxy":{"Routing":{"Kind":"Direct"}}})", kDefaults},
        {"direct only", R"({"Proxy":{"Routing":{"Kind":"Direct"}}})", direct},
        {"system", R"({"Proxy":{"Routing":{"Kind":"System"},"Authorization":{"UserName":"p","Password":""}}})",
            QStringLiteral("Quon=none; Routing=<TProxySystemRouting>; Proxy=p/")},
        {"custom", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local","Port":3128}}})", custom},
        {"kind and host with spaces, white space between tokens",
            " {\n  \"Proxy\" : {\"Routing\" : {\"Kind\" : \" Custom \", \"Host\" : \" proxy.local \", \"Port\" : "
            "3128}}\n}\n",
            custom},
        {"kind in lower case", R"({"Proxy":{"Routing":{"Kind":"custom","Host":"proxy.local","Port":3128}}})",
            kDefaults},
        {"empty kind", R"({"Proxy":{"Routing":{"Kind":"  "}}})", kDefaults},
        {"unknown kind", R"({"Proxy":{"Routing":{"Kind":"Automatic"}}})", kDefaults},
        {"kind not a string", R"({"Proxy":{"Routing":{"Kind":1}}})", kDefaults},
        {"custom without host", R"({"Proxy":{"Routing":{"Kind":"Custom","Port":3128}}})", kDefaults},
        {"custom with empty host", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":" ","Port":3128}}})", kDefaults},
        {"custom without port", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local"}}})", kDefaults},
        {"port as a string", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local","Port":"8080"}}})",
            kDefaults},
        {"port with a fraction", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local","Port":8080.5}}})",
            kDefaults},
        {"port beyond 32 bits", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local","Port":4294967296}}})",
            kDefaults},
        // Only a proxy that the connection settings accept is ever saved.
        {"port 0", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local","Port":0}}})", kDefaults},
        {"negative port", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local","Port":-3128}}})", kDefaults},
        {"port beyond 65535", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local","Port":65536}}})",
            kDefaults},
        {"host with user information",
            R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"user@proxy.local","Port":3128}}})", kDefaults},
        {"host with a port", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local:80","Port":3128}}})",
            kDefaults},
        {"highest port", R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"10.0.0.1","Port":65535}}})",
            QStringLiteral("Quon=none; Routing=<TProxyCustomRouting: Host=\"10.0.0.1\", Port=65535>; Proxy=none")},
        {"other pairs ignored",
            R"({"Version":2,"Proxy":{"Extra":[1],"Routing":{"Kind":"Direct","Host":7}},"Authorization2":null})",
            direct},
        {"byte-order mark", "\xEF\xBB\xBF{\"Proxy\":{\"Routing\":{\"Kind\":\"Direct\"}}}", direct},
        {"not UTF-8", "{\"Proxy\":{\"Routing\":{\"Kind\":\"Direct\"}},\"Note\":\"\xC3\x28\"}", kDefaults},
        {"service credentials, user id with spaces",
            R"({"Authorization":{"UserId":"  jan.novak  ","Password":"{pw}"},"Proxy":{"Routing":{"Kind":"Direct"}}})",
            QStringLiteral("Quon=jan.novak/tajne heslo; Routing=<TProxyDirectRouting>; Proxy=none")},
        // Without its password the keyring holds it.
        {"service password missing", R"({"Authorization":{"UserId":"jan"},"Proxy":{"Routing":{"Kind":"Direct"}}})",
            QStringLiteral("Quon=jan/(keyring); Routing=<TProxyDirectRouting>; Proxy=none")},
        {"proxy password missing", R"({"Proxy":{"Routing":{"Kind":"Direct"},"Authorization":{"UserName":"p"}}})",
            QStringLiteral("Quon=none; Routing=<TProxyDirectRouting>; Proxy=p/(keyring)")},
        {"service user id missing", R"({"Authorization":{"Password":"{pw}"},"Proxy":{"Routing":{"Kind":"Direct"}}})",
            kDefaults},
        {"empty service password",
            R"({"Authorization":{"UserId":"jan","Password":""},"Proxy":{"Routing":{"Kind":"Direct"}}})",
            QStringLiteral("Quon=jan/; Routing=<TProxyDirectRouting>; Proxy=none")},
        {"service password not a string",
            R"({"Authorization":{"UserId":"jan","Password":12},"Proxy":{"Routing":{"Kind":"Direct"}}})", kDefaults},
        {"service credentials null", R"({"Authorization":null,"Proxy":{"Routing":{"Kind":"Direct"}}})", kDefaults},
        {"service password not Base64",
            R"({"Authorization":{"UserId":"jan","Password":"abcde"},"Proxy":{"Routing":{"Kind":"Direct"}}})",
            kDefaults},
        // "secret" under another key: the routing is lost with the credentials.
        {"service password of another key",
            R"({"Authorization":{"UserId":"jan","Password":"p6axnbK/jA=="},"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.local","Port":3128}}})",
            kDefaults},
        {"proxy credentials",
            R"({"Proxy":{"Routing":{"Kind":"Direct"},"Authorization":{"UserName":" proxyuser ","Password":"{pw}"}}})",
            QStringLiteral("Quon=none; Routing=<TProxyDirectRouting>; Proxy=proxyuser/tajne heslo")},
        {"proxy user name missing", R"({"Proxy":{"Routing":{"Kind":"Direct"},"Authorization":{"Password":"{pw}"}}})",
            kDefaults},
        {"proxy password of another key",
            R"({"Proxy":{"Routing":{"Kind":"Direct"},"Authorization":{"UserName":"p","Password":"p6axnbK/jA=="}}})",
            kDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without the file of the row before, which the row for a missing file
        // relies on.
        QFile::remove(ConfigPath());
        if (c.content)
            WriteConfig(FileText(c.content));
        // Loading must not throw for any row: an exception would end the test and skip the
        // remaining rows.
        EXPECT_EQ(Describe(TDorrikConfig::LoadFromFile(ConfigPath())), c.expected);
    }
}

TEST_F(TDorrikConfigTest, SavesTheExactLayoutAndReadsItBack)
{
    // Here text is the exact file and loaded is what reading it gives; they may differ. The id "
    // jan " is written with its spaces and read as "jan", since trimming belongs to reading. In
    // the escaped row the closing tab is written as \t and trimmed in the same way, while "/" and
    // "ľ" are written as they are.
    const struct {
        const char* name;
        Ref<YQuonAuthorization> quon;
        Ref<YProxyRouting> routing; // nil: the default
        Ref<YProxyAuthorization> proxy;
        const char* text;
        QString loaded;
        bool inKeyring = false; // both passwords
    } cases[] = {
        {"defaults", nullptr, nullptr, nullptr, R"({"Proxy":{"Routing":{"Kind":"System"}}})", kDefaults},
        {"direct", nullptr, TProxyDirectRouting::Create(), nullptr, R"({"Proxy":{"Routing":{"Kind":"Direct"}}})",
            QStringLiteral("Quon=none; Routing=<TProxyDirectRouting>; Proxy=none")},
        {"custom", nullptr, TProxyCustomRouting::Create(QStringLiteral("proxy.example.org"), 3128), nullptr,
            R"({"Proxy":{"Routing":{"Kind":"Custom","Host":"proxy.example.org","Port":3128}}})",
            QStringLiteral(
                "Quon=none; Routing=<TProxyCustomRouting: Host=\"proxy.example.org\", Port=3128>; Proxy=none")},
        {"all parts", TQuonAuthorization::Create(QStringLiteral(" jan "), kPassword),
            TProxyCustomRouting::Create(QStringLiteral("10.0.0.1"), 8080),
            TProxyAuthorization::Create(QStringLiteral("proxyuser"), kPassword),
            R"({"Authorization":{"UserId":" jan ","Password":"{pw}"},"Proxy":{"Routing":{"Kind":"Custom","Host":"10.0.0.1","Port":8080},"Authorization":{"UserName":"proxyuser","Password":"{pw}"}}})",
            QStringLiteral("Quon=jan/tajne heslo; Routing=<TProxyCustomRouting: Host=\"10.0.0.1\", Port=8080>; "
                           "Proxy=proxyuser/tajne heslo")},
        {"empty passwords", TQuonAuthorization::Create(QStringLiteral("jan"), QString()), nullptr,
            TProxyAuthorization::Create(QStringLiteral("proxyuser"), QString()),
            R"({"Authorization":{"UserId":"jan","Password":""},"Proxy":{"Routing":{"Kind":"System"},"Authorization":{"UserName":"proxyuser","Password":""}}})",
            QStringLiteral("Quon=jan/; Routing=<TProxySystemRouting>; Proxy=proxyuser/")},
        {"texts escaped", TQuonAuthorization::Create(QStringLiteral("a\"b\\c/ľ\t"), kPassword), nullptr, nullptr,
            "{\"Authorization\":{\"UserId\":\"a\\\"b\\\\c/ľ\\t\",\"Password\":\"{pw}\"},"
            "\"Proxy\":{\"Routing\":{\"Kind\":\"System\"}}}",
            QStringLiteral("Quon=a\"b\\c/ľ/tajne heslo; Routing=<TProxySystemRouting>; Proxy=none")},
        {"passwords in the keyring", TQuonAuthorization::Create(QStringLiteral("jan"), kPassword), nullptr,
            TProxyAuthorization::Create(QStringLiteral("proxyuser"), kPassword),
            R"({"Authorization":{"UserId":"jan"},"Proxy":{"Routing":{"Kind":"System"},"Authorization":{"UserName":"proxyuser"}}})",
            QStringLiteral("Quon=jan/(keyring); Routing=<TProxySystemRouting>; Proxy=proxyuser/(keyring)"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set the way the coordinator builds the configuration it saves.
        const Ref<YDorrikConfig> config = TDorrikConfig::Create();
        config->SetQuonAuthorization(c.quon);
        // A row without a routing keeps the one that Create() sets, the system's. Passing nil on
        // would make the save fail.
        if (c.routing)
            config->SetProxyRouting(c.routing);
        config->SetProxyAuthorization(c.proxy);
        // With the flag set, the passwords are still present in the object, yet the file must not
        // contain them.
        config->SetQuonPasswordInKeyring(c.inKeyring);
        config->SetProxyPasswordInKeyring(c.inKeyring);
        // The old content is longer than what is saved, so a save that wrote over it without
        // cutting the rest would leave a visible tail.
        WriteConfig(QByteArray(500, ' ') + "{\"longer\":\"old content\"}");
        config->SaveToFile(ConfigPath());
        EXPECT_EQ(ConfigContent(), FileText(c.text));
        EXPECT_EQ(Describe(TDorrikConfig::LoadFromFile(ConfigPath())), c.loaded);
    }
    // After all the saves nothing but the file itself may remain in the folder.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Config.json")});
}

// The passwords in the file are only obscured: it is the user's alone, also when it was readable by
// others before.
TEST_F(TDorrikConfigTest, SavedFileIsReadableByTheUserAlone)
{
    // Fixes what an ordinary new file gets: 0666 without the bits of 022 is 0644. The 0600
    // expected below then has to come from the save itself and not from the mask of whoever runs
    // the test.
    const ScopedUmask mask(022);
    const Ref<YDorrikConfig> config = TDorrikConfig::Create(
        TQuonAuthorization::Create(QStringLiteral("jan"), kPassword), TProxyDirectRouting::Create(), nullptr);
    config->SaveToFile(ConfigPath());
    EXPECT_EQ(FileMode(ConfigPath()), 0600);

    ASSERT_TRUE(QFile::remove(ConfigPath()));
    WriteConfig("{}");
    // Makes sure that the second half really starts from a file others can read; otherwise it
    // would only repeat the first.
    ASSERT_EQ(FileMode(ConfigPath()), 0644);
    config->SaveToFile(ConfigPath());
    EXPECT_EQ(FileMode(ConfigPath()), 0600);
}

TEST_F(TDorrikConfigTest, SavingIntoAMissingFolderRaisesTheFileError)
{
    // The folder "Config.json.d" does not exist.
    const QString path = ConfigPath() + QStringLiteral(".d/Config.json");
    EXPECT_THROW(TDorrikConfig::Create()->SaveToFile(path), EFileError);
    // The save must not create the missing folder on its own, nor leave a temporary file elsewhere
    // in this one.
    EXPECT_EQ(Names(), QStringList());
}

TEST_F(TDorrikConfigTest, SaveThatFailsHalfwayKeepsThePreviousFile)
{
    const Ref<YDorrikConfig> previous
        = TDorrikConfig::Create(TQuonAuthorization::Create(QStringLiteral("jan"), kPassword),
            TProxyCustomRouting::Create(QStringLiteral("proxy.local"), 3128), nullptr);
    previous->SaveToFile(ConfigPath());
    const QByteArray previousContent = ConfigContent();
    // Differs from the previous configuration in credentials and routing, so any part of it that
    // reached the file would be seen.
    const Ref<YDorrikConfig> next = TDorrikConfig::Create(
        nullptr, TProxyDirectRouting::Create(), TProxyAuthorization::Create(QStringLiteral("proxyuser"), kPassword));
    {
        // The new text is longer than 20 bytes, so the writing starts and then breaks off. The
        // inner block lifts the limit again before the checks, which would otherwise run with
        // every file of the process limited.
        const TFileSizeLimit diskFullAfter(20);
        ASSERT_TRUE(diskFullAfter.IsSet());
        EXPECT_THROW(next->SaveToFile(ConfigPath()), EFileError);
    }
    EXPECT_EQ(ConfigContent(), previousContent);
    EXPECT_EQ(Names(), QStringList{"Config.json"}); // no temporary file left behind
    // Beyond the equal bytes, the file still loads as the previous configuration, password
    // included.
    EXPECT_EQ(Describe(TDorrikConfig::LoadFromFile(ConfigPath())), Describe(previous));
}

TEST_F(TDorrikConfigTest, SavingWithoutRoutingIsAProgrammingErrorAndKeepsTheFile)
{
    WriteConfig("{\"Proxy\":{\"Routing\":{\"Kind\":\"Direct\"}}}");
    // Three nils leave out the routing, unlike Create() without arguments, which sets the default.
    // The exception is the one for broken preconditions and not EFileError, because the fault lies
    // with the caller and not with the disk.
    EXPECT_THROW(TDorrikConfig::Create(nullptr, nullptr, nullptr)->SaveToFile(ConfigPath()), EAssertionFailed);
    // The check has to come before the file is replaced, or a mistake in the program would cost
    // the user the saved settings.
    EXPECT_EQ(ConfigContent(), "{\"Proxy\":{\"Routing\":{\"Kind\":\"Direct\"}}}");
}
