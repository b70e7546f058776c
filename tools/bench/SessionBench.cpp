// Downloads the 300 MB and the 5 GB product of the local download service (brumo-demo, in a process
// of its own) with the session's DownloadFiles, progress on, into a download cache in a folder, and
// the same links with the curl command line writing files into the same folder; prints the throughput
// of both, their ratio, and the peak memory of each (the session's above the process before it). Then
// the 300 MB product once more from a service whose connections break every 40 MiB: the time and the
// bytes the tries carried against the product's size.

#include "Quon.h"
#include "TQuonSession.h"
#include "TVellLogFileWriter.h"

#include "BenchFigures.h"
#include "BenchSession.h"
#include "BrumoDemoProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The local download service on a free port, stopped when destroyed.
class BrumoDemo : public BrumoDemoProcess
{
public:
    explicit BrumoDemo(const QStringList& anArguments = {})
        : BrumoDemoProcess(anArguments)
    {
        if (!IsServing())
            throw std::runtime_error(Failure().toStdString());
    }
};

// The session's download, from the call to its done callback, into a new download cache in aFolder,
// which goes with that folder, once the download's thread has surely let go of it.
TRun DownloadWithSession(
    const Ref<YQuonSession>& aSession, const Ref<YQuonFileLinkList>& aLinks, const QString& aFolder, int& rReports)
{
    NewCacheHome(aFolder);
    TRun run;
    QElapsedTimer timer;
    timer.start();
    RunCall([&](const std::function<void()>& anEnd, const TQuonFailed& anOnFailed) {
        return aSession->DownloadFiles(
            aLinks, false, [&rReports](const QString&, qint64, qint64) { ++rReports; },
            [&, anEnd](const Ref<YQuonFileList>& aFiles) {
                for (int index = 0; index < aFiles->Count(); ++index)
                    run.Bytes += aFiles->Items(index)->Size();
                anEnd();
            },
            anOnFailed);
    });
    run.Seconds = double(timer.nsecsElapsed()) / 1e9;
    run.PeakMiB = PeakMiB(RUSAGE_SELF);
    return run;
}

// curl fetches each link into a file of aFolder.
TRun DownloadWithCurl(const Ref<YQuonFileLinkList>& aLinks, const QString& aCaPath, const QString& aFolder)
{
    QStringList arguments{QStringLiteral("-sS"), QStringLiteral("--fail"), QStringLiteral("--noproxy"),
        QStringLiteral("*"), QStringLiteral("--cacert"), aCaPath, QStringLiteral("-w"),
        QStringLiteral("%{size_download}\\n")};
    for (int index = 0; index < aLinks->Count(); ++index) {
        const Ref<YQuonFileLink> link = aLinks->Items(index);
        arguments << QStringLiteral("-o") << aFolder + QLatin1Char('/') + link->FileName() << link->Url();
    }
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    curl.start(QStringLiteral("curl"), arguments);
    if (!curl.waitForFinished(-1) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
        throw std::runtime_error("curl failed: " + curl.readAllStandardError().toStdString());
    TRun run;
    run.Seconds = double(timer.nsecsElapsed()) / 1e9;
    for (const QByteArray& size : curl.readAllStandardOutput().split('\n'))
        run.Bytes += size.toLongLong();
    run.PeakMiB = PeakMiB(RUSAGE_CHILDREN);
    return run;
}

void Measure(const BrumoDemo& aService, const TProduct& aProduct, const QString& aFolder)
{
    const Ref<YQuonSession> session = StartSession(aService);
    const Ref<YQuonFileLinkList> links = PrepareLinks(session, aProduct);
    const qint64 size = links->TotalSize().Value();

    const TRun curl = DownloadWithCurl(links, aService.CaCertificatePath(), aFolder);
    for (int index = 0; index < links->Count(); ++index)
        QFile::remove(aFolder + QLatin1Char('/') + links->Items(index)->FileName());
    const double before = PeakMiB(RUSAGE_SELF);
    int reports = 0;
    const TRun download = DownloadWithSession(session, links, aFolder, reports);

    if (curl.Bytes != size || download.Bytes != size)
        throw std::runtime_error("A download did not bring all files");
    std::printf("\n%s: %d file(s), %.1f MiB over HTTPS on loopback from brumo-demo (release build), into %s\n",
        aProduct.LicenseNumber.toUtf8().constData(), int(links->Count()), double(size) / kMiB,
        aFolder.toUtf8().constData());
    Print("DownloadFiles (progress)", download);
    Print("curl", curl);
    std::printf("progress reports: %d; DownloadFiles peak memory above the process before it: %.1f MiB\n", reports,
        download.PeakMiB - before);
    std::printf("throughput ratio DownloadFiles / curl: %.2f\n", curl.Seconds / download.Seconds);
}

// The bytes the tries of the downloads carried, from the lines the session logs after each try.
qint64 BytesCarried(const QString& aLogPath)
{
    QFile log(aLogPath);
    if (!log.open(QIODevice::ReadOnly))
        throw std::runtime_error("No log of the download");
    static const QRegularExpression received(QStringLiteral(": Received=(\\d+)"));
    qint64 bytes = 0;
    for (const QRegularExpressionMatch& match : received.globalMatch(QString::fromUtf8(log.readAll())))
        bytes += match.captured(1).toLongLong();
    return bytes;
}

// The 300 MB product from a service that breaks every connection after 40 MiB of a file.
void MeasureBreakingConnections(const QString& aFolder)
{
    const BrumoDemo service({QStringLiteral("--break-after"), QString::number(40 * 1024 * 1024)});
    const Ref<YQuonSession> session = StartSession(service);
    const Ref<YQuonFileLinkList> links = PrepareLinks(session, {QStringLiteral("demo"), QStringLiteral("UEP-0301")});
    const qint64 size = links->TotalSize().Value();
    const QString logPath = aFolder + QStringLiteral("/quon.log");
    QuonLog()->SetWriter(TVellLogFileWriter::Create(logPath, 0));
    QuonLog()->SetLevel(llInfo);
    int reports = 0;
    const TRun download = DownloadWithSession(session, links, aFolder, reports);
    QuonLog()->SetWriter(nullptr);
    if (download.Bytes != size)
        throw std::runtime_error("The download through breaking connections did not bring all files");
    const qint64 carried = BytesCarried(logPath);
    std::printf("\nUEP-0301 through connections that break every 40 MiB (a try that brought bytes goes on at once)\n");
    Print("DownloadFiles (progress)", download);
    std::printf("bytes carried: %lld for a product of %lld bytes (%.1f %% more)\n", carried, size,
        100.0 * double(carried - size) / double(size));
}

// Without arguments both products and the run through breaking connections; otherwise the licence
// numbers given.
int MeasureAll(const QStringList& aLicenseNumbers)
{
    const BrumoDemo service;
    // Files of the same file system as the build: curl's and the spool.
    const QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/session-bench-XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error("No folder for the downloads");
    for (const TProduct& product : kBenchProducts)
        if (aLicenseNumbers.isEmpty() || aLicenseNumbers.contains(product.LicenseNumber))
            Measure(service, product, folder.path());
    if (aLicenseNumbers.isEmpty())
        MeasureBreakingConnections(folder.path());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    try {
        return MeasureAll(application.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "session-bench: %s\n", e.what());
        return 1;
    }
}
