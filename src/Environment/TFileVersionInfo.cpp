/*
 * Serves version metadata from a resource that ReadFileVersionResource has read in full, so the
 * getters never go back to the file. Create turns a missing resource into an exception, while
 * TryReadFromFile turns it into null. Texts are found by a sub-block name that has to be spelled
 * exactly as it was when the resource was filled.
 */
#include "TFileVersionInfo.h"

#include "TVellVersion.h"
#include "Vell.h"


namespace {

Ref<YVellVersion> VersionOf(const std::array<quint16, 4>& aNumbers)
{
    return TVellVersion::Create(aNumbers[0], aNumbers[1], aNumbers[2], aNumbers[3]);
}

} // namespace

QString FileVersionStringSubBlock(const TFileVersionTranslation& aTranslation, const QString& aName)
{
    // Language 0x041b and code page 0x04b0 give "041b04b0": four lower-case hex digits each,
    // padded with zeros. The hash lookup in TextValue is case-sensitive, so readers should build
    // their keys with this function too. The name goes in last, so a "%1" within it is not
    // replaced.
    return QStringLiteral("\\StringFileInfo\\%1%2\\%3")
        .arg(aTranslation.fLanguage, 4, 16, QLatin1Char('0'))
        .arg(aTranslation.fCodePage, 4, 16, QLatin1Char('0'))
        .arg(aName);
}

Ref<YFileVersionInfo> TFileVersionInfo::Create(const QString& iFilePath)
{
    const std::optional<TFileVersionResource> resource = ReadFileVersionResource(iFilePath);
    if (!resource)
        throw EFileVersionInfo(
            FormatWithObjects(QStringLiteral("Version info for file \"%s\" is not available."), {iFilePath}));
    return CreateFromResource(*resource);
}

bool TFileVersionInfo::ExistsInFile(const QString& iFilePath)
{
    return ReadFileVersionResource(iFilePath).has_value();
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
    // Calling first() on an empty list is not allowed, hence the early return.
    if (fInfo.fTranslations.isEmpty())
        return {};
    return fInfo.fStrings.value(FileVersionStringSubBlock(fInfo.fTranslations.first(), iName));
}
