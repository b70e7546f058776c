/*
 * Runs the real command-line program against a demo service, for tests of the whole path. A
 * BrumoDemoService comes first, since CliProgram takes its host and certificate file; Start then
 * launches a process with an environment of its own, and Finish waits for it and collects exit
 * code and output. What the runs leave on disk can be read back through the folder they share.
 */
#include "CliTesting.h"

#include <QDirIterator>
#include <QFile>
#include <stdexcept>

namespace {

// Two minutes, applied separately to the start and to the end of a process.
constexpr int kProgramTimeoutMs = 120000;

} // namespace

BrumoDemoService::BrumoDemoService(const QByteArray& aCatalog, const QStringList& anArguments)
{
    QFile catalog(fFolder.filePath(QStringLiteral("catalog.json")));
    if (!catalog.open(QIODevice::WriteOnly) || catalog.write(aCatalog) != aCatalog.size())
        throw std::runtime_error("Cannot write the catalogue");
    // Closing writes out what is still buffered, so the service started next finds the whole
    // catalogue.
    catalog.close();
    fProcess.emplace(QStringList{QStringLiteral("--catalog"), catalog.fileName()} + anArguments);
    if (!fProcess->IsServing())
        throw std::runtime_error(fProcess->Failure().toStdString());
}

// fProcess is declared after fFolder and therefore destroyed first, so the catalogue's folder is
// removed only after the process object is gone.
BrumoDemoService::~BrumoDemoService() = default;

CliProgram::CliProgram(const BrumoDemoService& aService)
    : fHost(aService.Host())
    , fCaFile(aService.CaFile())
{ }

std::unique_ptr<QProcess> CliProgram::Start(const QStringList& anArguments, const QByteArray& anInput) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both spellings are removed, since the environment's names are case-sensitive on Linux:
    // http_proxy and HTTP_PROXY are two variables.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"}) {
        environment.remove(QString::fromLatin1(name));
        environment.remove(QString::fromLatin1(name).toUpper());
    }
    environment.insert(QStringLiteral("XDG_DATA_HOME"), fDataHome.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), fDataHome.filePath(QStringLiteral("cache")));
    // Both hosts lead to the one demo service, so a run reaches it whichever of the two it
    // selects.
    environment.insert(QStringLiteral("ZBERNIK_BRUMO_CZ_HOST"), fHost);
    environment.insert(QStringLiteral("ZBERNIK_BRUMO_SK_HOST"), fHost);
    environment.insert(QStringLiteral("ZBERNIK_EXTRA_CA_FILE"), fCaFile);
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(ZBERNIK_CLI_PROGRAM), anArguments);
    if (!process->waitForStarted(kProgramTimeoutMs))
        throw std::runtime_error("zbernik-cli did not start");
    process->write(anInput);
    // QProcess closes the channel only once the queued input has been written, so nothing is cut
    // off and the program then sees the end of its input.
    process->closeWriteChannel();
    return process;
}

CliResult CliProgram::Run(const QStringList& anArguments, const QByteArray& anInput) const
{
    return Finish(*Start(anArguments, anInput));
}

CliResult CliProgram::Finish(QProcess& aProcess)
{
    CliResult result;
    // The process must still count as running here: waitForFinished returns false for one whose
    // end was already noticed, and ExitCode would stay -1. Output written before a crash or
    // timeout is still returned.
    if (aProcess.waitForFinished(kProgramTimeoutMs) && aProcess.exitStatus() == QProcess::NormalExit)
        result.ExitCode = aProcess.exitCode();
    else
        aProcess.kill();
    result.Out = QString::fromUtf8(aProcess.readAllStandardOutput());
    result.Err = QString::fromUtf8(aProcess.readAllStandardError());
    return result;
}

QString CliProgram::CacheFolder() const
{
    return fDataHome.filePath(QStringLiteral("cache/zbernik"));
}

QString CliProgram::DataFile(const QString& aName) const
{
    // aName works as a wildcard filter, and the search includes the download cache, which lies
    // under the same folder. With several matches, whichever comes first is returned.
    QDirIterator files(fDataHome.path(), {aName}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

TJsonValue CliProgram::Config() const
{
    const QString path = DataFile(QStringLiteral("Config.json"));
    // A file that does not parse gives null too, just like a missing one.
    return path.isEmpty() ? TJsonValue() : TryParseJson(QString::fromUtf8(FileContent(path))).value_or(TJsonValue());
}
