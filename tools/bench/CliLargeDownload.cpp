// Downloads the 5 GB product (UEP-0700: one file above 4 GiB) with zbernik-cli of this build from the
// local download service and checks the saved file: its size and every byte against the generated
// content. Prints the time and the client's peak memory. A check, not a timed test.

#include "BenchFigures.h"
#include "BrumoDemoProcess.h"
#include "TBrumoFileContent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

const QString kFileName = QStringLiteral("DeltaMedia.iso");
// Larger than 2^32 = 4,294,967,296, so a size or offset cut to 32 bits anywhere on the way would
// show up as 705,032,704.
constexpr qint64 kFileSize = 5'000'000'000;

// Compares the file with the content the service generates for it.
void CheckContent(const QString& aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The saved file cannot be read");
    // Tested before any reading because the loop below stops at kFileSize and would not notice
    // extra bytes after it.
    if (file.size() != kFileSize)
        throw std::runtime_error("The saved file has " + std::to_string(file.size()) + " bytes");
    const TBrumoFileContent content(kFileName.toStdString(), std::uint64_t(kFileSize));
    // Blocks of 8 MiB keep this check's memory small. Both buffers have the same size, so expected
    // can hold whatever count a read returns; with full reads the file takes 597 of them, the last
    // of 389,632 bytes.
    std::vector<char> read(8 << 20);
    std::vector<char> expected(read.size());
    for (qint64 offset = 0; offset < kFileSize;) {
        const qint64 count = file.read(read.data(), qint64(read.size()));
        // read gives 0 at the end and -1 on an error. Both must stop here, since an offset that
        // does not grow would keep the loop running for ever.
        if (count <= 0)
            throw std::runtime_error("The saved file ends early");
        content.Read(std::uint64_t(offset), expected.data(), std::size_t(count));
        if (!std::equal(read.begin(), read.begin() + count, expected.begin()))
            throw std::runtime_error("The saved file differs near byte " + std::to_string(offset));
        offset += count;
    }
}

int Check()
{
    // Declared first and so destroyed last: the service has to outlive the client's whole run.
    const BrumoDemoProcess service;
    if (!service.IsServing())
        throw std::runtime_error(service.Failure().toStdString());
    const QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/cli-large-download-XXXXXX"));
    const QTemporaryDir dataHome;
    if (!folder.isValid() || !dataHome.isValid())
        throw std::runtime_error("No folder for the download");
    const QString target = folder.filePath(QStringLiteral("Delta"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Proxy settings of the machine must not reach the client, in either spelling, or they could
    // lead its requests away from the local service.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"}) {
        environment.remove(QString::fromLatin1(name));
        environment.remove(QString::fromLatin1(name).toUpper());
    }
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    environment.insert(QStringLiteral("ZBERNIK_BRUMO_SK_HOST"), service.Host());
    environment.insert(QStringLiteral("ZBERNIK_EXTRA_CA_FILE"), service.CaCertificatePath());
    QProcess cli;
    cli.setProcessEnvironment(environment);
    // The client's errors appear at once, while its standard output is kept back and printed after
    // the time is taken.
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    cli.start(QStringLiteral(ZBERNIK_CLI_PROGRAM),
        {QStringLiteral("--brumo"), QStringLiteral("SK"), QStringLiteral("--user"), QStringLiteral("media"),
            QStringLiteral("--password-stdin"), QStringLiteral("--proxy"), QStringLiteral("direct"),
            QStringLiteral("download"), QStringLiteral("UEP-0700"), QStringLiteral("--to"), target});
    cli.write("media\n");
    // Ends the client's standard input, so that a read up to its end returns too.
    cli.closeWriteChannel();
    // No time limit, as 5 GB may take long. waitForFinished is also false when the program could
    // not be started.
    if (!cli.waitForFinished(-1) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        throw std::runtime_error("zbernik-cli failed with exit code " + std::to_string(cli.exitCode()));
    TRun run;
    run.Seconds = double(timer.nsecsElapsed()) / 1e9;
    run.Bytes = kFileSize;
    // RUSAGE_CHILDREN covers only children that have ended and been waited for, so this has to
    // follow waitForFinished.
    run.PeakMiB = PeakMiB(RUSAGE_CHILDREN);
    std::printf("%s", cli.readAllStandardOutput().constData());
    Print("zbernik-cli download", run);

    // Hidden entries count as well, so a leftover partial file with a leading dot also fails the
    // check.
    const QStringList entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (entries != QStringList{QStringLiteral("Delta")})
        throw std::runtime_error("Left beside the target: " + entries.join(u',').toStdString());
    CheckContent(target + u'/' + kFileName);
    std::printf("%s: %lld bytes, size and content checked\n", kFileName.toUtf8().constData(), kFileSize);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    try {
        // Catching here unwinds Check first, so its temporary folders, with the 5 GB in them, are
        // removed on a failure too.
        return Check();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cli-large-download: %s\n", e.what());
        return 1;
    }
}
