// A run of the command-line client in this process against brumo-demo, with Ctrl+C at a chosen point
// of its work.

#include "TCliRun.h"
#include "CliTesting.h"
#include "Dorrik.h"
#include "Quon.h"
#include "TProxyDirectRouting.h"
#include "TQuonAuthorization.h"
#include "TestLogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <unistd.h>

namespace {

// Runs the client's download twice inside the test process, each time stopping it at a chosen log
// line and interrupting it there. The log capture holds the run at that line, a timer on the event
// loop notices, calls Interrupt and only then releases the log, so the interrupt's place in the
// work does not depend on timing. Output is captured through the process's own descriptors, and
// the exit code, both texts, the target folder and the cache tell which way the run ended.
constexpr const char kCatalog[] = R"json({
  "ServiceUnavailableMessage": null,
  "Users": [{
    "UserId": "tester", "Password": "heslo-123",
    "Company": {"Name": "Skúšobná firma", "IC": "11223344"},
    "Products": [
      {"Name": "Alpha 10", "Version": "10.1.3", "ReleaseDate": null, "LicenseNumber": "T-10",
       "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
       "Files": [{"Name": "setup.exe", "Size": 3000}, {"Name": "data.cab", "Size": 1000}],
       "InstallationStartFileName": "setup.exe"}
    ]
  }]
})json";

// Standard output or error of this process goes into a file while this lives.
class TCapturedStream
{
public:
    // The duplicate has to be taken before the descriptor is redirected, as it is the only way
    // back to the original stream.
    explicit TCapturedStream(int aHandle)
        : fHandle(aHandle)
        , fSaved(::dup(aHandle))
    {
        if (fFile.open())
            ::dup2(fFile.handle(), aHandle);
    }
    // The descriptor is restored here, before the members are destroyed and the temporary file
    // with them.
    ~TCapturedStream()
    {
        ::dup2(fSaved, fHandle);
        ::close(fSaved);
    }
    // A copy would restore the stream and close the saved descriptor a second time.
    TCapturedStream(const TCapturedStream&) = delete;
    TCapturedStream& operator=(const TCapturedStream&) = delete;

    QString Text() const { return QString::fromUtf8(FileContent(fFile.fileName())); }

private:
    const int fHandle;
    const int fSaved;
    QTemporaryFile fFile;
};

// The sizes of the files below aFolder.
QList<qint64> FileSizesBelow(const QString& aFolder)
{
    QList<qint64> sizes;
    // Without the Hidden flag, files whose names start with a dot would be missed.
    QDirIterator files(aFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        sizes += files.nextFileInfo().size();
    return sizes;
}

} // namespace

// Ctrl+C as the files are saved: before the saving commits, the run ends as interrupted with nothing
// in the target and the downloaded files kept in the download cache; once it has committed, the run
// ends as saved.
TEST(TCliRunTest, CtrlCAsTheSavingCommitsEndsAsTheSavingDid)
{
    const BrumoDemoService service(kCatalog);
    QTemporaryDir home;
    const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("ZBERNIK_BRUMO_SK_HOST", service.Host().toUtf8());
    qputenv("ZBERNIK_EXTRA_CA_FILE", QFile::encodeName(service.CaFile()));
    const struct {
        const char* Name;
        QString HeldAt;
        bool Saved;
    } cases[] = {
        {"as the last file is put there",
            QStringLiteral("I SaveFilesToFolder: SavingFile: \".*/Popis inštalácie\\.htm\""), false},
        {"once committed", QStringLiteral("I SaveFilesToFolder: Successfuly saved"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has its own cache, so the files kept by the interrupted run can neither serve
        // the second one nor show up in its sizes.
        const QString cache = home.filePath(QString::fromLatin1(c.Name) + QStringLiteral(" cache"));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        const QString target = home.filePath(QString::fromLatin1(c.Name));
        QString error;
        const std::optional<TCliOptions> options = TCliOptions::Parse({"download", "T-10", "--to", target}, error);
        ASSERT_TRUE(options) << error.toStdString();
        const Ref<TCliRun> run = TCliRun::Create(*options,
            {TQuonAuthorization::Create(QStringLiteral("tester"), QStringLiteral("heslo-123")), false, nullptr, false},
            TProxyDirectRouting::Create(), qbSK, StartSessionUrlOfThisRun(qbSK));
        TTestLogCapture log(QuonLog());
        // Set before the run starts, so that the line cannot pass unheld.
        log.HoldAtMatch(c.HeldAt);
        int exitCode = -1;
        QString out;
        QString err;
        {
            const TCapturedStream capturedOut(STDOUT_FILENO);
            const TCapturedStream capturedErr(STDERR_FILENO);
            // Start is put off until exec() runs, because an exit requested before the event loop
            // has no effect.
            QTimer::singleShot(0, [run] { run->Start(); });
            QTimer interrupt;
            QObject::connect(&interrupt, &QTimer::timeout, [&] {
                // Polled every 10 ms until the line is reached; the event loop must keep turning
                // while the log is held.
                if (!log.Held())
                    return;
                interrupt.stop();
                run->Interrupt();
                log.Release();
            });
            interrupt.start(10);
            QTimer deadline;
            deadline.setSingleShot(true);
            // A run that hangs ends after a minute with -1, which matches neither expected exit
            // code.
            QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
            deadline.start(60000);
            exitCode = QCoreApplication::exec();
            // Read while the captures live, since their files go with them.
            out = capturedOut.Text();
            err = capturedErr.Text();
        }

        // 130 is the shell's convention for SIGINT: 128 + 2.
        EXPECT_EQ(exitCode, c.Saved ? 0 : 130) << err.toStdString();
        EXPECT_EQ(err.endsWith(QStringLiteral("Prerušené.\n")), !c.Saved) << err.toStdString();
        EXPECT_EQ(out.startsWith(QStringLiteral("Inštalačné súbory sú uložené v priečinku ") + target), c.Saved)
            << out.toStdString();
        EXPECT_EQ(EntriesOf(target),
            c.Saved ? QStringList({"Popis inštalácie.htm", "data.cab", "setup.exe"}) : QStringList());
        // The catalog's sizes, 3000 and 1000 bytes, identify the two downloaded files whatever the
        // cache calls them.
        const QList<qint64> cached = FileSizesBelow(cache);
        EXPECT_EQ(cached.contains(3000) && cached.contains(1000), !c.Saved);
    }
    qputenv("XDG_CACHE_HOME", cacheHome);
    for (const char* name : {"ZBERNIK_BRUMO_SK_HOST", "ZBERNIK_EXTRA_CA_FILE", "XDG_DATA_HOME"})
        qunsetenv(name);
}
