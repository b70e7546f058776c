/*
 * Runs the download service as a command-line program. The arguments become a TOptions, from which
 * the program either writes the catalogue to a file and exits, or makes the certificates, starts
 * the server and waits for signals. SIGINT, SIGTERM and SIGHUP are blocked first in main and then
 * taken one at a time by the loop in Serve, so stopping and reloading run as ordinary code on the
 * main thread. Exceptions from loading, starting or writing end in main as a message and exit code
 * 1.
 */
#include "TBrumoDemoServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <ctime>
#include <iostream>
#include <limits>
#include <optional>
#include <pthread.h>

namespace {

// Filled by ParseOptions. An empty CatalogPath selects the built-in catalogue, and an empty
// WriteCatalogPath means that the program serves instead of writing.
struct TOptions {
    int Port = 8443;
    QString CatalogPath;
    QString StateFolder;
    QString WriteCatalogPath;
    TBrumoServeOptions Serving;
};

// A number of bytes with an optional binary suffix K, M or G ("512K", "40M"); nothing for any
// other text, for 0 and for more than fits in 63 bits.
std::optional<std::uint64_t> ByteCountOf(const QString& aText)
{
    // Eighteen digits are at most 10^18 - 1, which is below 2^63, so the conversion to a number
    // cannot overflow.
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,18})([KMG]?)$"));
    const QRegularExpressionMatch match = shape.match(aText);
    if (!match.hasMatch())
        return std::nullopt;
    const std::uint64_t number = match.captured(1).toULongLong();
    const QString suffix = match.captured(2);
    const int shift = suffix == QLatin1String("K") ? 10
        : suffix == QLatin1String("M")             ? 20
        : suffix == QLatin1String("G")             ? 30
                                                   : 0;
    // Compared before the shift, which could drop high bits unnoticed. For G the limit is (2^63 -
    // 1) >> 30 = 8589934591, so "8589934592G", which would be 2^63, is refused.
    if (number == 0 || number > std::uint64_t(std::numeric_limits<std::int64_t>::max()) >> shift)
        return std::nullopt;
    // "40M" gives 40 << 20 = 41943040.
    return number << shift;
}

// The options, or nothing after a message when the program should end with rExitCode.
std::optional<TOptions> ParseOptions(const QStringList& anArguments, int& rExitCode)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Local download service: serves the download service's protocol over HTTPS on 127.0.0.1, for running "
        "and testing Zbernik without the maker's service.");
    const QCommandLineOption help(QStringList{"h", "help"}, "Show this help.");
    const QCommandLineOption port("port", "Port to listen on; 0 picks a free one (default 8443).", "N", "8443");
    const QCommandLineOption catalog("catalog", "Catalogue to serve instead of the built-in one.", "FILE");
    const QCommandLineOption state("state",
        "Folder of the CA and server certificates, made on first start (default: zbernik/brumo-demo in the "
        "user's data folder).",
        "DIR");
    const QCommandLineOption writeCatalog(
        "write-catalog", "Write the catalogue (the built-in one unless --catalog is given) to FILE and exit.", "FILE");
    const QCommandLineOption rate("rate",
        "Send each file at N KiB per second at most (default: as fast as it goes), to watch a download's progress "
        "or to interrupt it.",
        "N");
    const QCommandLineOption breakAfter("break-after",
        "Close the connection of each file answer after BYTES of its body, each answer counted afresh; K, M and G "
        "after the number mean KiB, MiB and GiB (default: never).",
        "BYTES");
    const QCommandLineOption linkRequests("link-requests",
        "Answer N requests of each prepared file link, then 410 Gone until the download is prepared again; 0 "
        "answers none (default: any number).",
        "N");
    parser.addOptions({help, port, catalog, state, writeCatalog, rate, breakAfter, linkRequests});

    // Holds for each wrong argument below; only the help changes it to 0.
    rExitCode = 2;
    // Unlike process(), parse() neither prints nor exits, so the message and the exit code stay in
    // this function's hands.
    if (!parser.parse(anArguments)) {
        std::cerr << parser.errorText().toStdString() << '\n';
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        std::cout << parser.helpText().toStdString();
        rExitCode = 0;
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::cerr << "Unexpected argument: " << parser.positionalArguments().first().toStdString() << '\n';
        return std::nullopt;
    }
    TOptions options;
    bool isNumber = false;
    options.Port = parser.value(port).toInt(&isNumber);
    if (!isNumber || options.Port < 0 || options.Port > 65535) {
        std::cerr << "--port needs a number from 0 to 65535\n";
        return std::nullopt;
    }
    if (parser.isSet(rate)) {
        const qulonglong kib = parser.value(rate).toULongLong(&isNumber);
        // The upper limit keeps the product with 1024 small: 1048576 KiB is 1 GiB per second.
        if (!isNumber || kib == 0 || kib > 1024 * 1024) {
            std::cerr << "--rate needs a number from 1 to 1048576\n";
            return std::nullopt;
        }
        options.Serving.FileRate = std::size_t(kib) * 1024;
    }
    if (parser.isSet(breakAfter)) {
        const std::optional<std::uint64_t> bytes = ByteCountOf(parser.value(breakAfter));
        if (!bytes) {
            std::cerr << "--break-after needs a number of bytes from 1, such as 100000, 512K or 40M\n";
            return std::nullopt;
        }
        options.Serving.BreakAfter = *bytes;
    }
    // Set only when the option is given: 0 is a real value here, answering no request, so it
    // cannot stand for "no limit".
    if (parser.isSet(linkRequests)) {
        options.Serving.LinkRequests = parser.value(linkRequests).toULongLong(&isNumber);
        if (!isNumber) {
            std::cerr << "--link-requests needs a number from 0\n";
            return std::nullopt;
        }
    }
    options.CatalogPath = parser.value(catalog);
    options.StateFolder = parser.isSet(state)
        ? parser.value(state)
        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/zbernik/brumo-demo";
    options.WriteCatalogPath = parser.value(writeCatalog);
    return options;
}

// Serves both the writing and the serving mode, so --write-catalog together with --catalog writes
// out what was read from that file. A file that cannot be read ends the program here, unlike at a
// reload.
TBrumoCatalog CatalogOf(const TOptions& anOptions)
{
    return anOptions.CatalogPath.isEmpty() ? TBrumoCatalog::Default()
                                           : TBrumoCatalog::FromFile(anOptions.CatalogPath.toStdString());
}

// Reads the catalogue file again on SIGHUP; a file that cannot be read leaves the served one.
void ReloadCatalog(const TOptions& anOptions, TBrumoDemoServer& rServer)
{
    if (anOptions.CatalogPath.isEmpty()) {
        std::cerr << "brumo-demo: the built-in catalogue is served; there is no --catalog file to reload\n";
        return;
    }
    // FromFile finishes before ReplaceCatalog is entered, so a file that fails to load throws
    // while the served catalogue is still untouched. The exception must be caught here, as it
    // would otherwise leave Serve and end the service.
    try {
        rServer.ReplaceCatalog(TBrumoCatalog::FromFile(anOptions.CatalogPath.toStdString()));
        std::cout << "brumo-demo reloaded the catalogue " << anOptions.CatalogPath.toStdString() << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "brumo-demo: the catalogue was not reloaded: " << error.what() << '\n';
    }
}

// Serves until SIGINT or SIGTERM arrives (0) or the server ends on its own (1); SIGHUP reloads the
// catalogue file.
int Serve(const TOptions& anOptions, const sigset_t& aSignals)
{
    // mkpath also succeeds when the folder is already there, so only a folder that cannot be made
    // throws.
    if (!QDir().mkpath(anOptions.StateFolder))
        throw std::runtime_error("Cannot make the folder " + anOptions.StateFolder.toStdString());
    const TTlsCertificateFiles certificates
        = LoadOrMakeLocalCertificates(anOptions.StateFolder, QStringLiteral("Zbernik brumo-demo CA"));
    TBrumoDemoServer server(CatalogOf(anOptions), certificates, anOptions.Serving);
    const int port = server.Start(anOptions.Port);
    // Prints the port that Start returned, not the one asked for, which may be 0. std::endl
    // flushes, so a script reading through a pipe sees the line at once.
    std::cout << "brumo-demo listening on https://localhost:" << port << " with CA certificate "
              << certificates.CaCertificatePath.toStdString() << std::endl;

    // The longest wait for a signal, and so roughly the longest time until a server that ended on
    // its own is noticed.
    const timespec interval{1, 0};
    while (server.IsRunning()) {
        // Returns the signal's number, or -1 when the second has passed or the wait was
        // interrupted; -1 matches neither branch below and leads back to the IsRunning check.
        // Works only while the signals in aSignals are blocked, as main has done.
        const int signal = sigtimedwait(&aSignals, nullptr, &interval);
        if (signal == SIGHUP)
            ReloadCatalog(anOptions, server);
        else if (signal > 0) {
            server.Stop();
            return 0;
        }
    }
    std::cerr << "brumo-demo: the server stopped unexpectedly\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The stop and reload signals are taken by sigtimedwait; blocked before any thread exists, so
    // that no thread of the server takes them.
    sigset_t handledSignals;
    sigemptyset(&handledSignals);
    sigaddset(&handledSignals, SIGINT);
    sigaddset(&handledSignals, SIGTERM);
    sigaddset(&handledSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &handledSignals, nullptr);

    // Gives the help text the program's name; no event loop runs.
    const QCoreApplication application(argc, argv);
    int exitCode = 0;
    // exitCode has a meaning only when no options come back.
    const std::optional<TOptions> options = ParseOptions(QCoreApplication::arguments(), exitCode);
    if (!options)
        return exitCode;
    try {
        // Comes before Serve, so writing a catalogue makes neither certificates nor a server.
        if (!options->WriteCatalogPath.isEmpty()) {
            CatalogOf(*options).WriteToFile(options->WriteCatalogPath.toStdString());
            return 0;
        }
        return Serve(*options, handledSignals);
    } catch (const std::exception& error) {
        std::cerr << "brumo-demo: " << error.what() << '\n';
        return 1;
    }
}
