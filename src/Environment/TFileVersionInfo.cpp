#include "TFileVersionInfo.h"

#include "EnvironmentBuildSettings.h"
#include "TVellVersion.h"
#include "Vell.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr quint16 kLanguageCzech = 0x0405;
constexpr quint16 kLanguageSlovak = 0x041B;
constexpr quint16 kCodePageUnicode = 1200;

Ref<YVellVersion> VersionOf(const std::array<quint16, 4>& aNumbers)
{
    return TVellVersion::Create(aNumbers[0], aNumbers[1], aNumbers[2], aNumbers[3]);
}

bool IsRunningExecutable(const QString& aFilePath)
{
    const QString path = QFileInfo(aFilePath).canonicalFilePath();
    return !path.isEmpty() && path == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

// The build settings as the running executable's version resource.
TFileVersionResource ExecutableVersionResource()
{
    const QString language = QString::fromLatin1(ZbernikLanguage);
    const QString version = VersionOf(ZbernikVersion)->ToStringWithFormat(QStringLiteral("%d.%d.%d.%d"));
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
    for (const auto& [name, value] : items)
        resource.fStrings.insert(FileVersionStringSubBlock(translation, QString::fromLatin1(name)), value);
    return resource;
}

} // namespace

QString FileVersionStringSubBlock(const TFileVersionTranslation& aTranslation, const QString& aName)
{
    return QStringLiteral("\\StringFileInfo\\%1%2\\%3")
        .arg(aTranslation.fLanguage, 4, 16, QLatin1Char('0'))
        .arg(aTranslation.fCodePage, 4, 16, QLatin1Char('0'))
        .arg(aName);
}

Ref<YFileVersionInfo> TFileVersionInfo::Create(const QString& iFilePath)
{
    if (!ExistsInFile(iFilePath))
        throw EFileVersionInfo(
            FormatWithObjects(QStringLiteral("Version info for file \"%s\" is not available."), {iFilePath}));
    return CreateFromResource(ExecutableVersionResource());
}

bool TFileVersionInfo::ExistsInFile(const QString& iFilePath)
{
    return IsRunningExecutable(iFilePath);
}

Ref<YFileVersionInfo> TFileVersionInfo::TryReadFromFile(const QString& iFilePath)
{
    return ExistsInFile(iFilePath) ? Create(iFilePath) : nullptr;
}

Ref<YFileVersionInfo> TFileVersionInfo::CreateFromResource(const TFileVersionResource& aResource)
{
    return Adopt(new TFileVersionInfo(aResource));
}

TFileVersionInfo::TFileVersionInfo(const TFileVersionResource& aResource)
    : fInfo(aResource)
    , fFileVersion(VersionOf(aResource.fFileVersion))
    , fProductVersion(VersionOf(aResource.fProductVersion))
{ }

Ref<YVellVersion> TFileVersionInfo::FileVersion() const
{
    return fFileVersion;
}

Ref<YVellVersion> TFileVersionInfo::ProductVersion() const
{
    return fProductVersion;
}

TFileFlags TFileVersionInfo::FileFlags() const
{
    return fInfo.fFileFlags;
}

quint32 TFileVersionInfo::Language() const
{
    return fInfo.fTranslations.isEmpty() ? 0 : fInfo.fTranslations.first().fLanguage;
}

QString TFileVersionInfo::TextValue(const QString& iName) const
{
    if (fInfo.fTranslations.isEmpty())
        return {};
    return fInfo.fStrings.value(FileVersionStringSubBlock(fInfo.fTranslations.first(), iName));
}
