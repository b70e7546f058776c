// The zbernik-cli program end to end: against brumo-demo and a real tinyproxy, each run with a data
// folder of its own.

#include "CliTesting.h"
#include "TBrumoFileContent.h"
#include "TestFileSizeLimit.h"
#include "TestKeyring.h"
#include "TestProxy.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Products for every case of the list's order and of a download; only "Veľký" is large. Alpha 10 names
// its start file in another letter case than the file, which the client must save and name as "setup.exe".
constexpr const char kCatalog[] = R"json({
  "ServiceUnavailableMessage": null,
  "Users": [{
    "UserId": "tester", "Password": "heslo-123",
    "Company": {"Name": "Skúšobná firma & spol.", "IC": "11223344"},
    "Products": [
      {"Name": "Alpha 10", "Version": "10.1.3", "ReleaseDate": "2025-05-20", "LicenseNumber": "T-10",
       "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
       "Files": [{"Name": "setup.exe", "Size": 300000}, {"Name": "data.cab", "Size": 1500000}],
       "InstallationStartFileName": "SETUP.EXE", "InstallTxi": "[Install]\r\nLicenseNumber=T-10\r\n",
       "DownloadUnavailableMessage": null},
      {"Name": "Zeta", "Version": "1.0", "ReleaseDate": null, "LicenseNumber": "T-Z",
       "SubscriptionEndDate": "2024-06-30", "SubscriptionValid": false,
       "Files": [{"Name": "z.exe", "Size": 1000}], "InstallationStartFileName": "z.exe"},
      {"Name": "Alpha 9", "Version": "9.4.12", "ReleaseDate": null, "LicenseNumber": "T-9",
       "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
       "Files": [{"Name": "Alpha9.exe", "Size": 100000}], "InstallationStartFileName": "Alpha9.exe"},
      {"Name": "Beta", "Version": "2.0.5", "ReleaseDate": "2023-01-02", "LicenseNumber": "T-B",
       "SubscriptionEndDate": "2025-01-31", "SubscriptionValid": false,
       "Files": [{"Name": "b.exe", "Size": 1000}], "InstallationStartFileName": "b.exe"},
      {"Name": "alpha 9", "Version": "9.4.12", "ReleaseDate": "2024-06-30", "LicenseNumber": "900",
       "SubscriptionEndDate": "2029-01-15", "SubscriptionValid": true,
       "Files": [{"Name": "a9.exe", "Size": 1000}], "InstallationStartFileName": "a9.exe"},
      {"Name": "Gama", "Version": "3.0", "ReleaseDate": null, "LicenseNumber": "T-G",
       "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
       "Files": [{"Name": "g.exe", "Size": 1000}], "InstallationStartFileName": "g.exe",
       "DownloadUnavailableMessage": "Program sa práve <pripravuje>."},
      {"Name": "Veľký", "Version": "1.0", "ReleaseDate": null, "LicenseNumber": "T-BIG",
       "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
       "Files": [{"Name": "big.bin", "Size": 300000000}], "InstallationStartFileName": "big.bin"}
    ]
  }]
})json";

const QString kExpectedList = QStringLiteral("Skúšobná firma & spol.\n"
                                             "IČO: 11223344\n"
                                             "\n"
                                             "alpha 9 9.04.012 (zo dňa 30.6.2024)\n"
                                             "  predplatné do 15.1.2029 licencie 900\n"
                                             "\n"
                                             "Alpha 9 9.04.012\n"
                                             "  predplatné do 31.12.2030 licencie T-9\n"
                                             "\n"
                                             "Alpha 10 10.01.003 (zo dňa 20.5.2025)\n"
                                             "  predplatné do 31.12.2030 licencie T-10\n"
                                             "\n"
                                             "Gama 3.00.000\n"
                                             "  predplatné do 31.12.2030 licencie T-G\n"
                                             "\n"
                                             "Veľký 1.00.000\n"
                                             "  predplatné do 31.12.2030 licencie T-BIG\n"
                                             "\n"
                                             "Beta 2.00.005 (zo dňa 2.1.2023)\n"
                                             "  predplatné skončilo 31.1.2025 licencie T-B\n"
                                             "\n"
                                             "Zeta 1.00.000\n"
                                             "  predplatné skončilo 30.6.2024 licencie T-Z\n");

constexpr const char kExpectedJson[] = R"json({
  "Company": {"Name": "Skúšobná firma & spol.", "IC": "11223344"},
  "Products": [
    {"Name": "alpha 9", "Version": "9.04.012", "ReleaseDate": "2024-06-30", "LicenseNumber": "900",
     "SubscriptionEndDate": "2029-01-15", "SubscriptionValid": true},
    {"Name": "Alpha 9", "Version": "9.04.012", "ReleaseDate": null, "LicenseNumber": "T-9",
     "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true},
    {"Name": "Alpha 10", "Version": "10.01.003", "ReleaseDate": "2025-05-20", "LicenseNumber": "T-10",
     "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true},
    {"Name": "Gama", "Version": "3.00.000", "ReleaseDate": null, "LicenseNumber": "T-G",
     "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true},
    {"Name": "Veľký", "Version": "1.00.000", "ReleaseDate": null, "LicenseNumber": "T-BIG",
     "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true},
    {"Name": "Beta", "Version": "2.00.005", "ReleaseDate": "2023-01-02", "LicenseNumber": "T-B",
     "SubscriptionEndDate": "2025-01-31", "SubscriptionValid": false},
    {"Name": "Zeta", "Version": "1.00.000", "ReleaseDate": null, "LicenseNumber": "T-Z",
     "SubscriptionEndDate": "2024-06-30", "SubscriptionValid": false}]
})json";

const QString kPassword = QStringLiteral("heslo-123");
const QString kProxyUser = QStringLiteral("tester");
const QString kProxyPassword = QStringLiteral("secret-456");

QStringList WithLogin(const QStringList& anArguments)
{
    return QStringList{"--brumo", "SK", "--user", "tester", "--password-stdin"} + anArguments;
}

QByteArray Lines(const QStringList& aLines)
{
    return (aLines.join(u'\n') + u'\n').toUtf8();
}

QByteArray ServedContent(const char* aName, int aSize)
{
    QByteArray content(aSize, '\0');
    TBrumoFileContent(aName, std::uint64_t(aSize)).Read(0, content.data(), size_t(aSize));
    return content;
}

// What the process wrote to standard error until aText appeared in it (or for at most a minute).
QString StderrUntil(QProcess& aProcess, const QString& aText)
{
    aProcess.setReadChannel(QProcess::StandardError);
    QString written;
    while (!written.contains(aText) && aProcess.waitForReadyRead(60000))
        written += QString::fromUtf8(aProcess.readAllStandardError());
    return written;
}

QString FirstLine(const QString& aText)
{
    return aText.section(u'\n', 0, 0);
}

// The bytes the second download fetched, from its debug log: the download logs what each try received.
qint64 BytesFetched(const QString& aLog)
{
    static const QRegularExpression received(QStringLiteral("DownloadFiles: \"[^\"]*\": Received=(\\d+)"));
    qint64 bytes = 0;
    for (const QRegularExpressionMatch& match : received.globalMatch(aLog))
        bytes += match.captured(1).toLongLong();
    return bytes;
}

class ZbernikCliTest : public ::testing::Test
{
protected:
    void SetUp() override { fService = std::make_unique<BrumoDemoService>(kCatalog); }

    QString Target(const QString& aName) const { return fFolder.filePath(aName); }

    std::unique_ptr<BrumoDemoService> fService;
    QTemporaryDir fFolder;
};

} // namespace

// Listing and downloading reach the same result directly and through a proxy that demands Basic
// credentials, which go with the very first request.
TEST_F(ZbernikCliTest, ListsAndDownloadsDirectlyAndThroughAProxy)
{
    const TestProxy proxy(kProxyUser, kProxyPassword);
    const QString proxyAddress = QStringLiteral("127.0.0.1:%1").arg(proxy.Port());
    const struct {
        const char* Name;
        QStringList Options;
        QByteArray Input;
        TJsonValue Routing;
    } cases[] = {
        {"direct", {"--proxy", "direct"}, Lines({kPassword}), TJsonValue{{"Kind", "Direct"}}},
        {"proxy", {"--proxy", proxyAddress, "--proxy-user", kProxyUser, "--proxy-password-stdin", "--debug"},
            Lines({kPassword, kProxyPassword}),
            TJsonValue{{"Kind", "Custom"}, {"Host", "127.0.0.1"}, {"Port", proxy.Port()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const CliProgram cli(*fService);

        const CliResult list = cli.Run(WithLogin(c.Options + QStringList{"list"}), c.Input);
        ASSERT_EQ(list.ExitCode, 0) << list.Err.toStdString();
        EXPECT_EQ(list.Out, kExpectedList);
        EXPECT_EQ(list.Err, QString());

        const CliResult json = cli.Run(WithLogin(c.Options + QStringList{"list", "--json"}), c.Input);
        ASSERT_EQ(json.ExitCode, 0) << json.Err.toStdString();
        EXPECT_EQ(TJsonValue::parse(json.Out.toStdString()), TJsonValue::parse(kExpectedJson));

        const QString target = Target(QStringLiteral("%1/Alpha 10").arg(c.Name));
        const CliResult download
            = cli.Run(WithLogin(c.Options + QStringList{"download", "T-10", "--to", target}), c.Input);
        ASSERT_EQ(download.ExitCode, 0) << download.Err.toStdString();
        EXPECT_EQ(download.Out,
            QStringLiteral("Inštalačné súbory sú uložené v priečinku %1\n"
                           "Inštaláciu spustíte otvorením súboru setup.exe\n")
                .arg(target));
        // Standard error is no terminal here: plain progress lines.
        EXPECT_TRUE(download.Err.contains(QStringLiteral("\ndata.cab 1.8 / 1.8 MB\n"))) << download.Err.toStdString();
        EXPECT_EQ(EntriesOf(target), QStringList({"Popis inštalácie.htm", "data.cab", "install.txi", "setup.exe"}));
        EXPECT_EQ(FileContent(target + "/setup.exe"), ServedContent("setup.exe", 300000));
        EXPECT_EQ(FileContent(target + "/data.cab"), ServedContent("data.cab", 1500000));
        EXPECT_EQ(FileContent(target + "/install.txi"), QByteArray("[Install]\r\nLicenseNumber=T-10\r\n"));
        const QString description = QString::fromUtf8(FileContent(target + QStringLiteral("/Popis inštalácie.htm")));
        for (const char* part : {"<h4>Alpha 10</h4>", "<b>10.01.003</b>&nbsp;(zo dňa 20.5.2025)",
                 "Vlastník licencie: <b>Skúšobná firma &amp; spol.</b>", "Licenčné číslo: <b>T-10</b>",
                 "otvorením súboru <b>setup.exe</b>"})
            EXPECT_TRUE(description.contains(QString::fromUtf8(part))) << part;

        // The routing is saved after each login; no credentials were to be saved.
        EXPECT_EQ(cli.Config(), (TJsonValue{{"Proxy", {{"Routing", c.Routing}}}}));
        // The debug log traces the traffic of the download's last run with the passwords masked; the
        // proxy credentials went with every request, so the proxy never refused one.
        const QString log = FileContent(cli.DataFile(QStringLiteral("Dorrik.log")));
        for (const QString& secret : {kPassword, kProxyPassword})
            EXPECT_FALSE(log.contains(secret));
        if (c.Options.contains(QStringLiteral("--debug"))) {
            const qsizetype tunnels = log.count(QStringLiteral("\nCONNECT localhost:"));
            EXPECT_GT(tunnels, 0) << log.toStdString();
            EXPECT_EQ(log.count(QStringLiteral("\nProxy-Authorization: ***")), tunnels);
            static const QRegularExpression refused(QStringLiteral("\nHTTP/1\\.[01] 40[17] "));
            EXPECT_FALSE(log.contains(refused));
        }
    }
    EXPECT_TRUE(proxy.Log().contains(QStringLiteral("CONNECT localhost:"))) << proxy.Log().toStdString();
}

// Each failure: its exit code, the friendly error's title first on standard error, nothing saved
// unless the login succeeded, and no folder made.
TEST_F(ZbernikCliTest, FailuresEndWithTheirExitCodes)
{
    const TestProxy proxy(kProxyUser, kProxyPassword);
    const QString proxyAddress = QStringLiteral("127.0.0.1:%1").arg(proxy.Port());
    const QString deadAddress = QStringLiteral("127.0.0.1:%1").arg(FreeLoopbackPort());
    const QString target = Target(QStringLiteral("never"));
    const struct {
        const char* Name;
        QStringList Arguments;
        QByteArray Input;
        int ExitCode;
        QString FirstLine;
        bool LoggedIn;
    } cases[] = {
        {"wrong password", WithLogin({"list"}), Lines({"heslo-124"}), 2, "Nesprávne prihlasovacie údaje", false},
        {"proxy without credentials", WithLogin({"--proxy", proxyAddress, "list"}), Lines({kPassword}), 3,
            "Prihlásenie k proxy serveru zlyhalo", false},
        {"wrong proxy password",
            WithLogin({"--proxy", proxyAddress, "--proxy-user", kProxyUser, "--proxy-password-stdin", "list"}),
            Lines({kPassword, "secret-457"}), 3, "Prihlásenie k proxy serveru zlyhalo", false},
        {"nobody at the proxy's address", WithLogin({"--proxy", deadAddress, "list"}), Lines({kPassword}), 4,
            "Chyba pri komunikácii", false},
        {"download unavailable", WithLogin({"download", "T-G", "--to", target}), Lines({kPassword}), 5,
            "Nie je možné pokračovať", true},
        {"ended subscription", WithLogin({"download", "T-B", "--to", target}), Lines({kPassword}), 7,
            "Predplatné skončilo", true},
        {"unknown licence number", WithLogin({"download", "t-10", "--to", target}), Lines({kPassword}), 7,
            "Neznáme licenčné číslo", true},
        {"password on the command line", {"--user", "tester", "--password", kPassword, "list"}, {}, 1,
            "zbernik-cli: Neznáma voľba --password.", false},
        {"no password on standard input", WithLogin({"list"}), {}, 1,
            "zbernik-cli: Na štandardnom vstupe chýba riadok s heslom.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const CliProgram cli(*fService);
        const CliResult result = cli.Run(c.Arguments, c.Input);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Err.toStdString();
        EXPECT_EQ(FirstLine(result.Err), c.FirstLine) << result.Err.toStdString();
        EXPECT_EQ(result.Out, QString());
        static const QRegularExpression tag(QStringLiteral("<(a|b|br|font)\\b"));
        EXPECT_FALSE(result.Err.contains(tag)) << result.Err.toStdString();
        EXPECT_EQ(cli.Config().is_null(), !c.LoggedIn);
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

// The service's own messages reach the user as they were sent.
TEST_F(ZbernikCliTest, ServiceMessagesAreShownAsPlainText)
{
    const CliProgram cli(*fService);
    const CliResult result = cli.Run(WithLogin({"download", "T-G", "--to", Target("g")}), Lines({kPassword}));
    EXPECT_EQ(result.ExitCode, 5);
    EXPECT_EQ(result.Err, QStringLiteral("Nie je možné pokračovať\nProgram sa práve <pripravuje>.\n"));

    fService.reset();
    fService = std::make_unique<BrumoDemoService>(
        QByteArray(R"json({"ServiceUnavailableMessage": "Server je <b>zatvorený</b> do 8:00.", "Users": []})json"));
    const CliResult closed = CliProgram(*fService).Run(WithLogin({"list"}), Lines({kPassword}));
    EXPECT_EQ(closed.ExitCode, 5);
    EXPECT_EQ(closed.Err, QStringLiteral("Nie je možné pokračovať\nServer je zatvorený do 8:00.\n"));
}

// An occupied folder is refused before the login, with the saving's error and the folder's name as
// it is.
TEST_F(ZbernikCliTest, OccupiedTargetFolderStaysAsItWas)
{
    for (const char* name : {"occupied", "a|b"}) {
        SCOPED_TRACE(name);
        const QString target = Target(QString::fromUtf8(name));
        ASSERT_TRUE(QDir().mkpath(target));
        QFile mine(target + QStringLiteral("/mine.txt"));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
        mine.close();

        const CliProgram cli(*fService);
        const CliResult result = cli.Run(WithLogin({"download", "T-10", "--to", target}), Lines({kPassword}));
        EXPECT_EQ(result.ExitCode, 6) << result.Err.toStdString();
        EXPECT_EQ(FirstLine(result.Err), QStringLiteral("Priečinok nie je prázdny")) << result.Err.toStdString();
        EXPECT_TRUE(result.Err.contains(QStringLiteral("Vybraný priečinok %1 nie je prázdny").arg(name)))
            << result.Err.toStdString();
        EXPECT_EQ(EntriesOf(target), QStringList({"mine.txt"}));
        EXPECT_EQ(FileContent(target + QStringLiteral("/mine.txt")), QByteArray("mine"));
        EXPECT_TRUE(cli.Config().is_null());
    }
}

// A disk that fills up during the download ends with the saving's exit code and the error that says
// so, naming the download cache, and leaves nothing at the target.
TEST_F(ZbernikCliTest, FullDiskDuringTheDownloadIsTold)
{
    const QString target = Target(QStringLiteral("Alpha 10"));
    const CliProgram cli(*fService);
    CliResult result;
    {
        // The program inherits the limit; setup.exe has 300000 bytes.
        TTestFileSizeLimit limit(100'000);
        ASSERT_TRUE(limit.Applied());
        result = cli.Run(WithLogin({"download", "T-10", "--to", target}), Lines({kPassword}));
    }
    EXPECT_EQ(result.ExitCode, 6) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("\nChyba pri sťahovaní inštalačných súborov\n"
                                                   "Stiahnuté inštalačné súbory nebolo možné zapísať do dočasného "
                                                   "priečinka %1. Skontrolujte,")
                                        .arg(cli.CacheFolder())))
        << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains(QStringLiteral("  EBodyFileError: Cannot write file \"%1/").arg(cli.CacheFolder())))
        << result.Err.toStdString();
    EXPECT_EQ(result.Out, QString());
    EXPECT_EQ(EntriesOf(fFolder.path()), QStringList());
}

// A saving that fails after the download leaves the disk as it was: the user's entries untouched,
// nothing of the saving left, not even the folders it made.
TEST_F(ZbernikCliTest, FailedSavingLeavesTheDiskAsItWas)
{
    // One file the user may have under the same name, one whose name is too long for the disk.
    const QByteArray catalog = QByteArray(R"json({"ServiceUnavailableMessage": null, "Users": [{
        "UserId": "tester", "Password": "heslo-123", "Company": {"Name": "Firma", "IC": "1"},
        "Products": [
          {"Name": "Skryté", "Version": "1.0", "ReleaseDate": null, "LicenseNumber": "T-H",
           "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
           "Files": [{"Name": "a.bin", "Size": 1000}, {"Name": ".b.bin", "Size": 1000}],
           "InstallationStartFileName": "a.bin"},
          {"Name": "Dlhé", "Version": "1.0", "ReleaseDate": null, "LicenseNumber": "T-L",
           "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
           "Files": [{"Name": "a.bin", "Size": 1000}, {"Name": ")json")
        + QByteArray(300, 'x') + R"json(.bin", "Size": 1000}],
           "InstallationStartFileName": "a.bin"}]}]})json";
    fService.reset();
    fService = std::make_unique<BrumoDemoService>(catalog);
    const QString hidden = Target(QStringLiteral("hidden"));
    ASSERT_TRUE(QDir().mkpath(hidden));
    QFile mine(hidden + QStringLiteral("/.b.bin"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
    mine.close();
    QFile blocker(Target(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly) && blocker.write("mine") == 4);
    blocker.close();

    const struct {
        const char* Name;
        QString LicenseNumber;
        QString Target;
        // In the error's text.
        QString Shown;
    } cases[] = {
        {"a hidden entry of a file's name", "T-H", hidden,
            "  EFileError: Cannot create file \"" + hidden + "/.b.bin\". File exists\n"},
        {"a file name too long, in folders the saving made", "T-L", Target(QStringLiteral("new/Dlhé")),
            QStringLiteral("do vybraného priečinka Dlhé.")},
        {"a folder that cannot be made, named with a bar", "T-H", Target(QStringLiteral("blocker/a|b")),
            QStringLiteral("do vybraného priečinka a|b.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const CliProgram cli(*fService);
        const CliResult result
            = cli.Run(WithLogin({"download", c.LicenseNumber, "--to", c.Target}), Lines({kPassword}));
        EXPECT_EQ(result.ExitCode, 6) << result.Err.toStdString();
        // After the download's progress.
        EXPECT_TRUE(result.Err.contains(QStringLiteral("\nChyba pri ukladaní inštalačných súborov\n")))
            << result.Err.toStdString();
        EXPECT_TRUE(result.Err.contains(c.Shown)) << result.Err.toStdString();
        EXPECT_EQ(result.Out, QString());
    }
    EXPECT_EQ(EntriesOf(hidden), QStringList({".b.bin"}));
    EXPECT_EQ(FileContent(hidden + QStringLiteral("/.b.bin")), QByteArray("mine"));
    EXPECT_EQ(FileContent(Target(QStringLiteral("blocker"))), QByteArray("mine"));
    EXPECT_EQ(EntriesOf(fFolder.path()), QStringList({"blocker", "hidden"}));
}

// The folder is used exactly as given, spaces around its names and all.
TEST_F(ZbernikCliTest, SavesIntoTheFolderExactlyAsGiven)
{
    const QString target = Target(QStringLiteral("My /Alpha"));
    const CliResult result
        = CliProgram(*fService).Run(WithLogin({"download", "T-10", "--to", target}), Lines({kPassword}));
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(result.Out.startsWith(QStringLiteral("Inštalačné súbory sú uložené v priečinku %1\n").arg(target)))
        << result.Out.toStdString();
    EXPECT_EQ(EntriesOf(fFolder.path()), QStringList({"My "}));
    EXPECT_EQ(EntriesOf(target), QStringList({"Popis inštalácie.htm", "data.cab", "install.txi", "setup.exe"}));
}

// Blanks around a folder's name are part of it: the files land in "My /Alpha", and no "My" is made.
TEST_F(ZbernikCliTest, FolderNamesAreUsedExactlyAsGiven)
{
    const QString target = Target(QStringLiteral("My /Alpha"));
    const CliResult result
        = CliProgram(*fService).Run(WithLogin({"download", "T-9", "--to", target}), Lines({kPassword}));
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(EntriesOf(fFolder.path()), QStringList({"My "}));
    EXPECT_EQ(EntriesOf(target), QStringList({"Alpha9.exe", "Popis inštalácie.htm"}));
    EXPECT_EQ(FileContent(target + QStringLiteral("/Alpha9.exe")), ServedContent("Alpha9.exe", 100000));
}

// A configuration file that cannot be written (a folder in its place, which stops root as well) is
// told on standard error, where and why, and the run goes on.
TEST_F(ZbernikCliTest, UnwritableConfigurationIsToldAndTheRunGoesOn)
{
    const CliProgram cli(*fService);
    ASSERT_EQ(cli.Run(WithLogin({"list"}), Lines({kPassword})).ExitCode, 0);
    const QString config = cli.DataFile(QStringLiteral("Config.json"));
    ASSERT_TRUE(QFile::remove(config) && QDir().mkdir(config));

    const CliResult result = cli.Run(WithLogin({"list"}), Lines({kPassword}));
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out, kExpectedList);
    EXPECT_EQ(result.Err,
        QStringLiteral("Nastavenia neboli uložené\nNastavenia sa nepodarilo uložiť do súboru %1: %2. Nastavenia z "
                       "tohto prihlásenia platia len do zatvorenia programu.\n")
            .arg(config, QString::fromLocal8Bit(std::strerror(EISDIR))));
}

// Saved credentials are stored without readable passwords and serve later runs until forgotten.
TEST_F(ZbernikCliTest, SavedCredentialsServeLaterRuns)
{
    const TestProxy proxy(kProxyUser, kProxyPassword);
    const CliProgram cli(*fService);
    const QStringList proxyOptions{"--proxy", QStringLiteral("127.0.0.1:%1").arg(proxy.Port()), "--proxy-user",
        kProxyUser, "--proxy-password-stdin"};
    const CliResult saving = cli.Run(
        WithLogin(proxyOptions + QStringList{"--save-credentials", "list"}), Lines({kPassword, kProxyPassword}));
    ASSERT_EQ(saving.ExitCode, 0) << saving.Err.toStdString();

    TJsonValue config = cli.Config();
    EXPECT_EQ(config["Authorization"]["UserId"], "tester");
    EXPECT_EQ(
        config["Proxy"]["Routing"], (TJsonValue{{"Kind", "Custom"}, {"Host", "127.0.0.1"}, {"Port", proxy.Port()}}));
    EXPECT_EQ(config["Proxy"]["Authorization"]["UserName"], kProxyUser.toStdString());
    const QByteArray file = FileContent(cli.DataFile(QStringLiteral("Config.json")));
    for (const QString& secret : {kPassword, kProxyPassword}) {
        EXPECT_FALSE(file.contains(secret.toUtf8())) << file.toStdString();
        EXPECT_FALSE(file.contains(secret.toUtf8().toBase64())) << file.toStdString();
    }
    EXPECT_NE(config["Authorization"]["Password"], "");
    EXPECT_NE(config["Proxy"]["Authorization"]["Password"], "");

    // Nothing on the command line, nothing on standard input: the saved routing and credentials.
    const CliResult saved = cli.Run({"--brumo", "SK", "list"});
    ASSERT_EQ(saved.ExitCode, 0) << saved.Err.toStdString();
    EXPECT_EQ(saved.Out, kExpectedList);
    EXPECT_EQ(FileContent(cli.DataFile(QStringLiteral("Config.json"))), file);

    const CliResult forgetting = cli.Run({"--brumo", "SK", "--forget-credentials", "list"});
    ASSERT_EQ(forgetting.ExitCode, 0) << forgetting.Err.toStdString();
    EXPECT_EQ(cli.Config(), (TJsonValue{{"Proxy", {{"Routing", config["Proxy"]["Routing"]}}}}));
    const CliResult forgotten = cli.Run({"--brumo", "SK", "list"});
    EXPECT_EQ(forgotten.ExitCode, 1);
    EXPECT_EQ(FirstLine(forgotten.Err), QStringLiteral("zbernik-cli: Chýba ID užívateľa: zadajte ho voľbou --user."));
}

// Ctrl+C while the large product is downloaded, which the service sends slowly enough that the
// download is certainly under way: the run ends as interrupted and nothing is saved or left.
TEST_F(ZbernikCliTest, CtrlCDuringTheDownloadSavesNothing)
{
    // 300 MB at 1 MiB per second: minutes, while the signal follows the first progress at once.
    fService.reset();
    fService = std::make_unique<BrumoDemoService>(kCatalog, QStringList{"--rate", "1024"});
    const QString target = Target(QStringLiteral("big"));
    // Outlives the process: its data folder must not go while the program still writes its log there.
    const CliProgram program(*fService);
    const std::unique_ptr<QProcess> process
        = program.Start(WithLogin({"download", "T-BIG", "--to", target}), Lines({kPassword}));
    const QString sign = QStringLiteral("big.bin 0.0 / 300.0 MB");
    const QString before = StderrUntil(*process, sign);
    ASSERT_TRUE(before.contains(sign)) << before.toStdString();
    ::kill(pid_t(process->processId()), SIGINT);

    const CliResult result = CliProgram::Finish(*process);
    EXPECT_EQ(result.ExitCode, 130) << result.Err.toStdString();
    EXPECT_TRUE((before + result.Err).endsWith(QStringLiteral("Prerušené.\n"))) << result.Err.toStdString();
    EXPECT_TRUE(EntriesOf(target).isEmpty()) << EntriesOf(target).join(u',').toStdString();
    // Nor is anything of the download left beside the target.
    EXPECT_TRUE(EntriesOf(fFolder.path()).isEmpty()) << EntriesOf(fFolder.path()).join(u',').toStdString();
    EXPECT_EQ(result.Out, QString());
}

// Ctrl+C at about half of the large product, then the same download again: the second run goes on from
// what the first received and saves the same files as a download that was never interrupted.
TEST_F(ZbernikCliTest, DownloadAfterCtrlCGoesOnWhereItStopped)
{
    fService.reset();
    fService = std::make_unique<BrumoDemoService>(kCatalog, QStringList{"--rate", "16384"});
    const QString target = Target(QStringLiteral("big"));
    const CliProgram program(*fService);
    const QStringList download = WithLogin({"download", "T-BIG", "--to", target});
    const std::unique_ptr<QProcess> first = program.Start(download, Lines({kPassword}));
    const QString half = QStringLiteral("big.bin 150.");
    const QString before = StderrUntil(*first, half);
    ASSERT_TRUE(before.contains(half)) << before.toStdString();
    ::kill(pid_t(first->processId()), SIGINT);
    ASSERT_EQ(CliProgram::Finish(*first).ExitCode, 130);

    const CliResult second = program.Run(QStringList{"--debug"} + download, Lines({kPassword}));

    ASSERT_EQ(second.ExitCode, 0) << second.Err.toStdString();
    const qint64 fetched = BytesFetched(QString::fromUtf8(FileContent(program.DataFile("Dorrik.log"))));
    EXPECT_GT(fetched, 0);
    EXPECT_LT(fetched, 300000000 * 6 / 10);
    EXPECT_TRUE(FileContent(target + "/big.bin") == ServedContent("big.bin", 300000000));
}

// Two runs download the same product at the same moment: each gets an entry of the cache of its own,
// and both save whole files.
TEST_F(ZbernikCliTest, TwoRunsDownloadingOneProductAtOnceBothSaveWholeFiles)
{
    fService.reset();
    fService = std::make_unique<BrumoDemoService>(kCatalog, QStringList{"--rate", "512"});
    const CliProgram program(*fService);
    std::unique_ptr<QProcess> runs[2];
    for (int run = 0; run < 2; ++run)
        runs[run]
            = program.Start(WithLogin({"download", "T-10", "--to", Target(QString::number(run))}), Lines({kPassword}));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const CliResult result = CliProgram::Finish(*runs[run]);
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        EXPECT_TRUE(FileContent(Target(QString::number(run)) + "/setup.exe") == ServedContent("setup.exe", 300000));
        EXPECT_TRUE(FileContent(Target(QString::number(run)) + "/data.cab") == ServedContent("data.cab", 1500000));
    }
}

namespace {

// zbernik-cli with the real keyring on the private session bus, which its runs inherit.
class ZbernikCliKeyringTest : public PrivateKeyringTest
{
protected:
    void SetUp() override
    {
        PrivateKeyringTest::SetUp();
        fService = std::make_unique<BrumoDemoService>(kCatalog);
    }

    std::unique_ptr<BrumoDemoService> fService;
};

} // namespace

// The passwords go to the keyring, an older file's obscured ones move there, and forgetting takes them out.
TEST_F(ZbernikCliKeyringTest, SavedPasswordsLiveInTheKeyringUntilForgotten)
{
    const TestProxy proxy(kProxyUser, kProxyPassword);
    const CliProgram cli(*fService);
    const QStringList proxyOptions{"--proxy", QStringLiteral("127.0.0.1:%1").arg(proxy.Port()), "--proxy-user",
        kProxyUser, "--proxy-password-stdin"};
    // A run that finds no keyring writes the file as older versions did.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zbernik-test-bus");
    const CliResult older = cli.Run(
        WithLogin(proxyOptions + QStringList{"--save-credentials", "list"}), Lines({kPassword, kProxyPassword}));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    ASSERT_EQ(older.ExitCode, 0) << older.Err.toStdString();
    ASSERT_TRUE(cli.Config()["Authorization"].contains("Password"));
    EXPECT_TRUE(KeyringItems().isEmpty());

    const CliResult migrating = cli.Run({"--brumo", "SK", "list"});
    ASSERT_EQ(migrating.ExitCode, 0) << migrating.Err.toStdString();
    const TJsonValue config = cli.Config();
    EXPECT_EQ(config["Authorization"], (TJsonValue{{"UserId", "tester"}}));
    EXPECT_EQ(config["Proxy"]["Authorization"], (TJsonValue{{"UserName", kProxyUser.toStdString()}}));
    const QMap<QString, QString> items = {{QStringLiteral("Zbernik (Brumo SK): tester"), kPassword},
        {QStringLiteral("Zbernik (proxy 127.0.0.1:%1): tester").arg(proxy.Port()), kProxyPassword}};
    EXPECT_EQ(KeyringItems(), items);

    // Nothing given: the passwords come from the keyring.
    const CliResult saved = cli.Run({"--brumo", "SK", "list"});
    ASSERT_EQ(saved.ExitCode, 0) << saved.Err.toStdString();
    EXPECT_EQ(saved.Out, kExpectedList);

    const CliResult forgetting = cli.Run({"--brumo", "SK", "--forget-credentials", "list"});
    ASSERT_EQ(forgetting.ExitCode, 0) << forgetting.Err.toStdString();
    EXPECT_EQ(cli.Config(), (TJsonValue{{"Proxy", {{"Routing", config["Proxy"]["Routing"]}}}}));
    EXPECT_TRUE(KeyringItems().isEmpty());
}

// The debug log is its user's alone, also in a data folder that others could read before, and shows
// the session's token, which opens the session to whoever holds it, by its first four characters.
TEST_F(ZbernikCliTest, TheDebugLogIsPrivateAndShortensTheSessionToken)
{
    const CliProgram cli(*fService);
    ASSERT_EQ(cli.Run(WithLogin({"list"}), Lines({kPassword})).ExitCode, 0);
    const QString folder = QFileInfo(cli.DataFile(QStringLiteral("Config.json"))).path();
    ASSERT_TRUE(QFile::setPermissions(folder,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther));
    ASSERT_EQ(FileMode(folder), 0755);

    const QString target = Target(QStringLiteral("Alpha 10"));
    const CliResult download = cli.Run(WithLogin({"--debug", "download", "T-10", "--to", target}), Lines({kPassword}));
    ASSERT_EQ(download.ExitCode, 0) << download.Err.toStdString();

    EXPECT_EQ(FileMode(folder), 0700);
    const QString path = cli.DataFile(QStringLiteral("Dorrik.log"));
    EXPECT_EQ(FileMode(path), 0600);
    const QString log = QString::fromUtf8(FileContent(path));
    static const QRegularExpression token(QStringLiteral("/installgate/session/([^/\"\\s,>\\]]*)"));
    QStringList tokens;
    for (const QRegularExpressionMatch& match : token.globalMatch(log))
        tokens.append(match.captured(1));
    // The calls and every link of the download's files.
    EXPECT_GE(tokens.size(), 4) << log.toStdString();
    for (const QString& shown : tokens)
        EXPECT_TRUE(shown.size() == 5 && shown.endsWith(u'…')) << shown.toStdString();
}
