#pragma once

#include "BrumoDemoProcess.h"
#include "DbxJsonHelpers.h"
#include "TestFiles.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// The brumo-demo program serving aCatalog (a catalogue's JSON text) on a free port, with its
// certificates in a folder of its own and anArguments added to its command line; stopped by SIGTERM
// when the object goes.
class BrumoDemoService
{
public:
    explicit BrumoDemoService(const QByteArray& aCatalog, const QStringList& anArguments = {});
    ~BrumoDemoService();
    BrumoDemoService(const BrumoDemoService&) = delete;
    BrumoDemoService& operator=(const BrumoDemoService&) = delete;

    // "localhost:PORT".
    const QString& Host() const { return fProcess->Host(); }
    const QString& CaFile() const { return fProcess->CaCertificatePath(); }

private:
    QTemporaryDir fFolder;
    std::optional<BrumoDemoProcess> fProcess;
};

struct CliResult {
    // -1 when the program crashed or did not end in time.
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs zbernik-cli against the service, with a data folder and a download cache of its own
// (XDG_DATA_HOME, XDG_CACHE_HOME) and without any proxy in the environment; the runs of one object
// share them.
class CliProgram
{
public:
    explicit CliProgram(const BrumoDemoService& aService);

    // Started with anInput on standard input (then closed).
    std::unique_ptr<QProcess> Start(const QStringList& anArguments, const QByteArray& anInput = {}) const;
    CliResult Run(const QStringList& anArguments, const QByteArray& anInput = {}) const;
    static CliResult Finish(QProcess& aProcess);

    // The download cache's folder.
    QString CacheFolder() const;
    // The program's file of that name in its data folder; empty when there is none.
    QString DataFile(const QString& aName) const;
    // Config.json's JSON; null when there is no such file.
    TJsonValue Config() const;

private:
    QTemporaryDir fDataHome;
    const QString fHost;
    const QString fCaFile;
};
