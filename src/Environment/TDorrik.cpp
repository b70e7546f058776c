/*
 * Derives the program's language, default service instance and file paths from two values fixed at
 * construction: the executable's path and its version resource. Language and version together
 * choose the data folder, and the log, configuration and OpenSSL paths are built on that folder
 * each time they are asked for. TheDorrik shares one instance, built from the running executable.
 */
#include "TDorrik.h"

#include "EnvironmentBuildSettings.h"
#include "Vell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

Ref<YDorrik> TDorrik::Create(const QString& anExeFilePath, const Ref<YFileVersionInfo>& aVersionInfo)
{
    return Adopt(new TDorrik(anExeFilePath, aVersionInfo));
}

TDorrik::TDorrik(const QString& anExeFilePath, const Ref<YFileVersionInfo>& aVersionInfo)
    : fExeFilePath(anExeFilePath)
    , fVersionInfo(aVersionInfo)
{
    // Version and Language dereference this without a check of their own.
    VELL_ASSERT(fVersionInfo);
}

Ref<YVellVersion> TDorrik::Version() const
{
    return fVersionInfo->FileVersion();
}

TBuildConfiguration TDorrik::BuildConfiguration() const
{
    return ZbernikDebugBuild ? bcDebug : bcRelease;
}

TQuonClientLanguage TDorrik::Language() const
{
    // A missing item reads as an empty string, so it gives clSK like any value other than "CZ".
    return fVersionInfo->TextValue(QStringLiteral("UserInterfaceLanguage")) == u"CZ" ? clCZ : clSK;
}

TQuonBrumo TDorrik::DefaultBrumo() const
{
    return Language() == clCZ ? qbCZ : qbSK;
}

QString TDorrik::ExeFilePath() const
{
    return fExeFilePath;
}

QString TDorrik::LogFilePath() const
{
    return DataFolderPath() + QStringLiteral("Dorrik.log");
}

QString TDorrik::ConfigFilePath() const
{
    return DataFolderPath() + QStringLiteral("Config.json");
}

QString TDorrik::OpenSslFolderPath() const
{
    return DataFolderPath();
}

QString TDorrik::DataFolderPath() const
{
    // Version 3.7 gives the last part "3.07", so each minor version has its own log and
    // configuration.
    const QString subPath
        = ClientLanguageName(Language()) + QDir::separator() + Version()->ToStringWithFormat(QStringLiteral("%d.%.2d"));
    const QString path
        = AppDataFolderPath(true, QDir::toNativeSeparators(QStringLiteral("Kavrel/Dorrik")), subPath, true);
    // The log and the configuration are the user's alone, also in a folder that an older version or
    // another program made with wider rights.
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // A single group or other right is enough to reset the folder to the owner's three rights; a
    // folder without any is left untouched.
    if (QFile::permissions(path) & others)
        QFile::setPermissions(path, ownerOnly);
    return path;
}

Ref<YDorrik> TheDorrik()
{
    static TVellSingleton<YDorrik> slot;
    return slot.Get([] {
        // Qt knows this path once the application object exists, so the first call must come after
        // its construction.
        const QString exeFilePath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
        return TDorrik::Create(exeFilePath, TFileVersionInfo::Create(exeFilePath));
    });
}
