/*
 * Answers a request for a file's version resource from values fixed at build time. Only the
 * running program's own file gets an answer; any other path gives nullopt. The resource is built
 * afresh for each request, so no state is kept between calls.
 */
#include "TFileVersionInfo.h"

#include "EnvironmentBuildSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

// An executable of Linux has no version resource: the running program's is made of the build settings.

namespace {

constexpr quint16 kLanguageCzech = 0x0405;
constexpr quint16 kLanguageSlovak = 0x041B;
constexpr quint16 kCodePageUnicode = 1200;

bool IsRunningExecutable(const QString& aFilePath)
{
    // Canonical paths resolve symbolic links and relative parts, so another path to the same file
    // matches too. The path is empty for a file that does not exist, hence the check.
    const QString path = QFileInfo(aFilePath).canonicalFilePath();
    return !path.isEmpty() && path == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

// The build settings as the running executable's version resource.
TFileVersionResource ExecutableVersionResource()
{
    const QString language = QString::fromLatin1(ZbernikLanguage);
    const QString version = QStringLiteral("%1.%2.%3.%4")
                                .arg(ZbernikVersion[0])
                                .arg(ZbernikVersion[1])
                                .arg(ZbernikVersion[2])
                                .arg(ZbernikVersion[3]);
    // Any language other than "CZ" is given the Slovak identifier.
    const TFileVersionTranslation translation{language == u"CZ" ? kLanguageCzech : kLanguageSlovak, kCodePageUnicode};
    TFileVersionResource resource;
    resource.fFileVersion = ZbernikVersion;
    resource.fProductVersion = ZbernikVersion;
    resource.fFileFlags.setFlag(ffDebug, ZbernikDebugBuild);
    resource.fTranslations = {translation};
    const std::pair<const char*, QString> items[] = {
        {"FileVersion", version},
        {"ProductVersion", version},
        {"ProductName", QStringLiteral("Zbernik")},
        {"UserInterfaceLanguage", language},
    };
    // The keys are made from the same translation that fTranslations lists, so a reader who builds
    // a key from that list finds these strings.
    for (const auto& [name, value] : items)
        resource.fStrings.insert(FileVersionStringSubBlock(translation, QString::fromLatin1(name)), value);
    return resource;
}

} // namespace

std::optional<TFileVersionResource> ReadFileVersionResource(const QString& aFilePath)
{
    if (!IsRunningExecutable(aFilePath))
        return std::nullopt;
    return ExecutableVersionResource();
}
