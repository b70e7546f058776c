/*
 * Runs the demo server as a separate process and checks it from outside: its first output line,
 * its answers over HTTPS, its reaction to signals and its exit codes. BrumoDemoProgram starts the
 * process; ReadAddress must succeed before Port and CaCertificatePath hold anything, and a
 * BrumoDemoClient is then made from the two. Tests of a program that ends by itself skip that and
 * ask for ExitCode at once. The state folder is declared before the program, so it outlives the
 * process that uses it.
 */
#include "BrumoDemoClient.h"
#include "TBrumoFileContent.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The program started with arguments; stopped by SIGTERM when the test leaves it running.
class BrumoDemoProgram
{
public:
    explicit BrumoDemoProgram(const QStringList& anArguments)
    {
        // The call does not wait for the program. One that cannot be started shows later, as a
        // failure of ReadAddress or as -1 from ExitCode.
        fProcess.start(QStringLiteral(BRUMO_DEMO_PROGRAM), anArguments);
    }

    ~BrumoDemoProgram()
    {
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.terminate();
            fProcess.waitForFinished(20000);
        }
    }

    // Reads the line that names the address and the CA; false after a test failure.
    bool ReadAddress()
    {
        QElapsedTimer timer;
        timer.start();
        while (!fProcess.canReadLine()) {
            // The 30 seconds are for the whole wait: if part of a line came after 12000 ms, 18000
            // ms are left for the rest. New data need not end a line, hence the loop.
            if (timer.elapsed() > 30000 || !fProcess.waitForReadyRead(30000 - static_cast<int>(timer.elapsed()))) {
                ADD_FAILURE() << "No address line; standard error: " << fProcess.readAllStandardError().toStdString();
                return false;
            }
        }
        const QString line = QString::fromUtf8(fProcess.readLine()).trimmed();
        // The first group is the port that the system chose for --port 0; the second takes the
        // rest of the line, so the path may hold spaces.
        static const QRegularExpression address(
            QStringLiteral("^brumo-demo listening on https://localhost:(\\d+) with CA certificate (.+)$"));
        const QRegularExpressionMatch match = address.match(line);
        if (!match.hasMatch()) {
            ADD_FAILURE() << "Unexpected first line: " << line.toStdString();
            return false;
        }
        fPort = match.captured(1).toInt();
        fCaCertificatePath = match.captured(2);
        return true;
    }

    // Waits for the program to end and returns its exit code, -1 after a crash or a timeout.
    int ExitCode()
    {
        // Ask once only: waitForFinished also returns false for a process that has already ended,
        // so a second call would give -1.
        if (!fProcess.waitForFinished(30000) || fProcess.exitStatus() != QProcess::NormalExit)
            return -1;
        return fProcess.exitCode();
    }

    QProcess& Process() { return fProcess; }
    int Port() const { return fPort; }
    const QString& CaCertificatePath() const { return fCaCertificatePath; }

private:
    QProcess fProcess;
    int fPort = 0;
    QString fCaCertificatePath;
};

} // namespace

TEST(BrumoDemoProgramTest, ServesAtThePrintedAddressAndStopsCleanlyOnSignal)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QTemporaryDir state;
        BrumoDemoProgram program({"--port", "0", "--state", state.path()});
        ASSERT_TRUE(program.ReadAddress());
        EXPECT_EQ(program.CaCertificatePath(), state.filePath("ca.pem"));

        BrumoDemoClient client(program.Port(), program.CaCertificatePath());
        const std::string session = client.StartSession(biSK);
        // This makes the links; the files of a session's first preparation are served below
        // files/0.
        client.Call(session + "/PrepareProductDownload", PrepareBody("demo", "demo", "DEMO-0904"));
        // The same bytes as generated in this process: the content depends on nothing but name and size.
        const auto file = client.Get(client.PathOf(session) + "/files/0/Alpha9Setup.exe");
        ASSERT_TRUE(file);
        // 3145728 is 3 * 1024 * 1024 and must equal the size of this file in the built-in
        // catalogue.
        std::string expected(3145728, '\0');
        TBrumoFileContent("Alpha9Setup.exe", expected.size()).Read(0, expected.data(), expected.size());
        // EXPECT_EQ would print both strings of 3 MiB when they differ.
        EXPECT_TRUE(file->body == expected);

        ::kill(static_cast<pid_t>(program.Process().processId()), signal);
        // 0 means that the program caught the signal and returned by itself; death by the signal
        // would count as a crash and give -1.
        EXPECT_EQ(program.ExitCode(), 0) << program.Process().readAllStandardError().toStdString();
    }
}

TEST(BrumoDemoProgramTest, KeepsItsCertificatesAcrossStarts)
{
    // Declared outside the loop, so that the second start finds what the first one stored.
    QTemporaryDir state;
    QByteArray firstCa;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        BrumoDemoProgram program({"--port", "0", "--state", state.path()});
        ASSERT_TRUE(program.ReadAddress());
        if (start == 1)
            firstCa = FileContent(program.CaCertificatePath());
        // The first round compares the file with itself; the second is the one that can find a new
        // CA.
        EXPECT_EQ(FileContent(program.CaCertificatePath()), firstCa);
        BrumoDemoClient client(program.Port(), program.CaCertificatePath());
        EXPECT_FALSE(client.StartSession(biCZ).empty());
    }
    // Two empty contents would be equal as well.
    EXPECT_FALSE(firstCa.isEmpty());
}

TEST(BrumoDemoProgramTest, ServesTheCatalogueGivenInsteadOfTheBuiltInOne)
{
    QTemporaryDir folder;
    const QString catalogPath = folder.filePath("catalogue.json");
    BrumoDemoProgram writer({"--write-catalog", catalogPath});
    ASSERT_EQ(writer.ExitCode(), 0);
    Json catalog = Json::parse(std::ifstream(catalogPath.toStdString()), nullptr, false);
    ASSERT_TRUE(catalog.is_object());
    catalog["ServiceUnavailableMessage"] = "Údržba";
    // The temporary stream is closed at the end of the statement, so the program started below
    // reads the complete file.
    std::ofstream(catalogPath.toStdString()) << catalog.dump();

    BrumoDemoProgram program({"--port", "0", "--state", folder.path(), "--catalog", catalogPath});
    ASSERT_TRUE(program.ReadAddress());
    BrumoDemoClient client(program.Port(), program.CaCertificatePath());
    const Json closed({{"Error", {{"Identifier", "ServiceUnavailable"}, {"Message", "Údržba"}}}});
    EXPECT_EQ(client.Call("/installgate/iginfo/StartSession", StartSessionBody(biCZ)), closed);

    // SIGHUP reads the file again; a broken file leaves the catalogue served.
    QProcess& process = program.Process();
    // Rewrites the catalogue, signals the program and waits up to 30 seconds for a line on
    // standard output (reloaded) or for "not reloaded" on standard error. Returns the line, or an
    // empty string when the file was refused.
    const auto reload = [&](const std::string& aContent) {
        // The file must be closed before the signal goes out, or the program could read half of
        // it.
        std::ofstream(catalogPath.toStdString()) << aContent;
        ::kill(static_cast<pid_t>(process.processId()), SIGHUP);
        QByteArray errors;
        const QDeadlineTimer deadline(30000);
        while (!process.canReadLine() && !errors.contains("not reloaded") && !deadline.hasExpired()) {
            // The wait watches standard output only, so it is kept short and standard error is
            // polled after it.
            process.waitForReadyRead(100);
            errors += process.readAllStandardError();
        }
        EXPECT_FALSE(deadline.hasExpired());
        return process.canReadLine() ? QString::fromUtf8(process.readLine()).trimmed() : QString();
    };
    EXPECT_EQ(reload("{"), QString());
    EXPECT_EQ(client.Call("/installgate/iginfo/StartSession", StartSessionBody(biCZ)), closed);
    // A null message opens the service again, so the next request gets a session.
    catalog["ServiceUnavailableMessage"] = nullptr;
    EXPECT_EQ(reload(catalog.dump()), QStringLiteral("brumo-demo reloaded the catalogue ") + catalogPath);
    EXPECT_TRUE(client.Call("/installgate/iginfo/StartSession", StartSessionBody(biCZ)).contains("ApiBaseUrl"));
}

TEST(BrumoDemoProgramTest, BreaksFileAnswersAndExpiresLinksAsItsOptionsSay)
{
    QTemporaryDir state;
    // 64K is 64 * 1024 = 65536 bytes, and a link answers one request.
    BrumoDemoProgram program({"--port", "0", "--state", state.path(), "--break-after", "64K", "--link-requests", "1"});
    ASSERT_TRUE(program.ReadAddress());
    BrumoDemoClient client(program.Port(), program.CaCertificatePath());
    const std::string session = client.StartSession(biCZ);
    client.Call(session + "/PrepareProductDownload", PrepareBody("demo", "demo", "DEMO-0904"));
    const std::string link = client.PathOf(session) + "/files/0/Alpha9Setup.exe";
    const TBrumoReceived first = client.Receive(link);
    EXPECT_EQ(first.Status, 200);
    EXPECT_EQ(first.Body.size(), 65536u);
    EXPECT_FALSE(first.Complete);
    // The broken answer used up the link's single request, so resuming at byte 65536 gets 410 and
    // not 206.
    EXPECT_EQ(client.Receive(link, {{"Range", "bytes=65536-"}}).Status, 410);
}

TEST(BrumoDemoProgramTest, EndsWithAnErrorWhenItCannotServe)
{
    QTemporaryDir folder;
    const QString brokenCatalog = folder.filePath("broken.json");
    // This is well-formed JSON, so it is the empty user id that is refused, not the syntax.
    std::ofstream(brokenCatalog.toStdString()) << R"({"Users": [{"UserId": ""}]})";
    // Bad arguments end with 2, a catalogue that cannot be used with 1. Some values lie just
    // outside their range: 65536 is one above the highest port, and 8589934592G is 2^33 * 2^30 =
    // 2^63 bytes, one more than a signed 64-bit number holds.
    const struct {
        const char* Name;
        QStringList Arguments;
        int ExitCode;
    } cases[] = {
        {"unknown option", {"--colour"}, 2},
        {"port that is no number", {"--port", "x"}, 2},
        {"port out of range", {"--port", "65536"}, 2},
        {"rate that is no number", {"--rate", "fast"}, 2},
        {"rate of nothing", {"--rate", "0"}, 2},
        {"break-after that is no number", {"--break-after", "much"}, 2},
        {"break-after of nothing", {"--break-after", "0K"}, 2},
        {"break-after in an unknown unit", {"--break-after", "40T"}, 2},
        {"break-after in a small letter", {"--break-after", "40m"}, 2},
        {"break-after beyond 63 bits", {"--break-after", "8589934592G"}, 2},
        {"link-requests below none", {"--link-requests", "-1"}, 2},
        {"link-requests that is no number", {"--link-requests", "two"}, 2},
        {"catalogue that is missing", {"--catalog", folder.filePath("missing.json")}, 1},
        {"catalogue that is invalid", {"--catalog", brokenCatalog}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        BrumoDemoProgram program(QStringList{"--port", "0", "--state", folder.path()} + test.Arguments);
        // A program that went on serving would give -1 here after 30 seconds.
        EXPECT_EQ(program.ExitCode(), test.ExitCode);
        EXPECT_FALSE(program.Process().readAllStandardError().isEmpty());
    }
}
