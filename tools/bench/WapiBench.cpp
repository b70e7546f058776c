// Downloads one body over HTTPS on loopback with TWapiWebCall and with the curl command line from
// the same server, and prints the throughput of both, their ratio and the peak memory of each.

#include "TProxyDirectRouting.h"
#include "TWapiConfig.h"
#include "TWapiOutcome.h"
#include "TWapiRequest.h"
#include "TWapiWebCall.h"
#include "TlsCertificates.h"

#include "BenchFigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <httplib.h>
#include <iostream>
#include <thread>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Runs the call synchronously on this thread and takes the figures from the outcome it returns.
// The body is still held by the outcome when the peak memory is read.
TRun FetchWithWebCall(const QString& anUrl, const QString& aCaPath)
{
    const Ref<YWapiConfig> config = TWapiConfig::Create();
    // Goes straight to the server, as curl does with its noproxy option, so both are measured over
    // the same route.
    config->Proxy()->SetRouting(TProxyDirectRouting::Create());
    config->SetExtraCaFile(aCaPath);
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmGet, anUrl, config, QStringLiteral("bench"));
    QElapsedTimer timer;
    timer.start();
    // Creating the call counts towards the time, but the configuration and the request are made
    // before it. The callback does nothing, so the time holds no work of the bench's own.
    const Ref<YWapiOutcome> outcome
        = TWapiWebCall::Create(request)->Execute([](TWapiDataFlow, qint64, qint64, bool&) {});
    TRun run;
    run.Seconds = double(timer.nsecsElapsed()) / 1e9;
    const TWapiOutcome* details = outcome->GetHidden<TWapiOutcome>();
    // The type is tested before Response is used, as only a successful HTTP answer has a body to
    // measure here.
    if (details->Type() != otSuccessHttpResponse)
        throw std::runtime_error("The web call failed: " + outcome->Info().toStdString());
    run.Bytes = details->Response()->Content()->Size();
    run.PeakMiB = PeakMiB(RUSAGE_SELF);
    return run;
}

// aTarget: where curl writes the body.
TRun FetchWithCurl(const QString& anUrl, const QString& aCaPath, const QString& aTarget)
{
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    // The body goes to the target file and the size to standard output, which therefore holds just
    // one number to parse. The fail option turns an HTTP error status into a failing exit code
    // instead of a saved error page.
    curl.start(QStringLiteral("curl"),
        {QStringLiteral("-sS"), QStringLiteral("--fail"), QStringLiteral("--noproxy"), QStringLiteral("*"),
            QStringLiteral("--cacert"), aCaPath, QStringLiteral("-o"), aTarget, QStringLiteral("-w"),
            QStringLiteral("%{size_download}"), anUrl});
    if (!curl.waitForFinished(-1) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
        throw std::runtime_error("curl failed: " + curl.readAllStandardError().toStdString());
    TRun run;
    run.Seconds = double(timer.nsecsElapsed()) / 1e9;
    run.Bytes = curl.readAllStandardOutput().toLongLong();
    // This is the largest peak among the children that have ended so far, not a sum. The second
    // curl run therefore reports at least the figure of the first, and the server, still running,
    // is left out.
    run.PeakMiB = PeakMiB(RUSAGE_CHILDREN);
    return run;
}

// The server, in a process of its own so that it shares no TLS library state with the web call:
// prints its port and CA file, then serves until its standard input closes.
int Serve(qint64 aSize)
{
    // Holds the certificate files until Serve returns, because the measuring process reads the CA
    // file by its path while the server runs.
    QTemporaryDir folder;
    const TTlsCertificateFiles certificates = MakeLocalCertificates(folder.path(), QStringLiteral("Zbernik bench CA"));
    httplib::SSLServer server(
        certificates.ServerCertificatePath.toUtf8().constData(), certificates.ServerKeyPath.toUtf8().constData());
    static const std::string block(256 * 1024, 'z');
    server.Get("/body", [aSize](const httplib::Request&, httplib::Response& rResponse) {
        // The library calls the provider again with the length that remains until the body is
        // complete. With 300,000 bytes the first call writes 262,144 and the second the last
        // 37,856.
        rResponse.set_content_provider(
            size_t(aSize), "application/octet-stream", [](size_t, size_t aLength, httplib::DataSink& aSink) {
                return aSink.write(block.data(), std::min(aLength, block.size()));
            });
    });
    // The system picks a free port. It is bound before it is printed, so the measuring process
    // never learns of a port that is not yet taken.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listening([&server] { server.listen_after_bind(); });
    // endl flushes, which matters because standard output is a pipe here and the measuring process
    // waits for this line.
    std::cout << port << ' ' << certificates.CaCertificatePath.toStdString() << std::endl;
    std::string rest;
    // Blocks until the other side closes the pipe, which also happens when that process dies, so
    // no server is left behind. The thread must then be joined, as destroying a joinable thread
    // ends the program.
    std::getline(std::cin, rest);
    server.stop();
    listening.join();
    return 0;
}

int Measure(qint64 aSize)
{
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same program in its server role; main tells the two roles apart by the
    // arguments.
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("serve"), QString::number(aSize)});
    // The line comes only after the certificates are made and the port is bound, so the limit of
    // 60 seconds has to cover both.
    if (!server.waitForReadyRead(60000))
        throw std::runtime_error("The bench server did not start");
    const QStringList started = QString::fromLocal8Bit(server.readLine()).trimmed().split(u' ');
    if (started.size() != 2)
        throw std::runtime_error("The bench server did not say its port");
    const QString url = QStringLiteral("https://localhost:%1/body").arg(started[0]);
    const QString caPath = started[1];

    // Discards the body, so this run shows the transfer without any cost of storing it.
    const TRun curl = FetchWithCurl(url, caPath, QStringLiteral("/dev/null"));
    // Into memory as well, as the web call receives: a file on a memory file system.
    QTemporaryDir memoryFolder(QStringLiteral("/dev/shm/wapi-bench-XXXXXX"));
    if (!memoryFolder.isValid())
        throw std::runtime_error("No folder in /dev/shm");
    const TRun curlToMemory = FetchWithCurl(url, caPath, memoryFolder.filePath(QStringLiteral("body")));
    // Frees the memory behind the file before the web call takes up a body of the same size.
    QFile::remove(memoryFolder.filePath(QStringLiteral("body")));
    // A process's peak never falls, so it is read right before the call; only the growth beyond it
    // can be put down to the call.
    const double before = PeakMiB(RUSAGE_SELF);
    const TRun call = FetchWithWebCall(url, caPath);
    // Closing the pipe ends the getline in Serve, after which the server stops by itself.
    server.closeWriteChannel();
    server.waitForFinished(-1);

    // The ratios below compare times alone, which is valid only if each run carried the same
    // number of bytes.
    if (curl.Bytes != aSize || curlToMemory.Bytes != aSize || call.Bytes != aSize)
        throw std::runtime_error("A download did not bring the whole body");
    std::printf("%lld MiB over HTTPS on loopback (release build, server in its own process)\n", aSize / kMiB);
    Print("TWapiWebCall", call);
    Print("curl", curl);
    Print("curl to /dev/shm", curlToMemory);
    std::printf("web call peak memory above the process before the call: %.1f MiB (body %.1f MiB)\n",
        call.PeakMiB - before, double(aSize) / kMiB);
    // With equal sizes the throughput ratio is the inverse of the time ratio: curl in 2 s and the
    // web call in 2.5 s give 0.80, so below 1 the web call is slower.
    std::printf("throughput ratio web call / curl: %.2f; web call / curl to /dev/shm: %.2f\n",
        curl.Seconds / call.Seconds, curlToMemory.Seconds / call.Seconds);
    return 0;
}

} // namespace

// wapi-bench [MiB]: measures; wapi-bench serve BYTES: the server it starts.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    try {
        if (argc == 3 && std::string(argv[1]) == "serve")
            return Serve(std::atoll(argv[2]));
        // Without an argument the body is 200 MiB, or 209,715,200 bytes.
        return Measure((argc > 1 ? std::atoll(argv[1]) : 200) * kMiB);
    } catch (const std::exception& e) {
        std::cerr << "wapi-bench: " << e.what() << '\n';
        return 1;
    }
}
