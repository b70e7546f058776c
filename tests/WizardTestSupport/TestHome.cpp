/*
 * Redirects the home, configuration, cache and temporary folders of the process into one temporary
 * root. The constructor makes the subfolders, then notes the old value of a variable just before
 * replacing it. The destructor puts the old values back while the root still exists, as members
 * are destroyed only after its body.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>

TTestHome::TTestHome()
{
    const QString folders[]
        = {QStringLiteral("home/Desktop"), QStringLiteral("config"), QStringLiteral("cache"), QStringLiteral("tmp")};
    for (const QString& folder : folders)
        QDir(fRoot.path()).mkpath(folder);
    const std::pair<const char*, QString> variables[] = {{"HOME", fRoot.filePath(QStringLiteral("home"))},
        {"XDG_CONFIG_HOME", fRoot.filePath(QStringLiteral("config"))},
        {"XDG_CACHE_HOME", fRoot.filePath(QStringLiteral("cache"))}, {"TMPDIR", fRoot.filePath(QStringLiteral("tmp"))}};
    for (const auto& [name, value] : variables) {
        // An unset variable is noted as nullopt, so that it is unset again later and not left set
        // to an empty value.
        fPrevious.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, QFile::encodeName(value));
    }
}

TTestHome::~TTestHome()
{
    for (const auto& [name, value] : fPrevious)
        value ? qputenv(name, *value) : qunsetenv(name);
}

QString TTestHome::DesktopPath() const
{
    return fRoot.filePath(QStringLiteral("home/Desktop/"));
}

QString TTestHome::TempPath() const
{
    return fRoot.filePath(QStringLiteral("tmp/"));
}

QString TTestHome::DownloadCachePath() const
{
    return fRoot.filePath(QStringLiteral("cache/zbernik/"));
}
