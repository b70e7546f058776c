#pragma once

#include "EException.h"
#include "TVellObject.h"
#include "YVellVersion.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

enum TFileFlag {
    ffDebug = 0x01,
    ffInfoInferred = 0x02,
    ffPatched = 0x04,
    ffPreRelease = 0x08,
    ffPrivateBuild = 0x10,
    ffSpecialBuild = 0x20,
};
Q_DECLARE_FLAGS(TFileFlags, TFileFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFileFlags)

// An executable's version metadata cannot be read.
class EFileVersionInfo : public EException
{
public:
    using EException::EException;
    QString ClassName() const override { return QStringLiteral("EFileVersionInfo"); }
};

// One entry of the translation table of a version resource.
struct TFileVersionTranslation {
    quint16 fLanguage = 0;
    quint16 fCodePage = 0;
};

// The version resource of an executable: the fixed record (versions as major, minor, release,
// build, and flags), the translation table, and the string items of every translation's table by
// sub-block name ("\StringFileInfo\041b04b0\UserInterfaceLanguage").
struct TFileVersionResource {
    std::array<quint16, 4> fFileVersion{};
    std::array<quint16, 4> fProductVersion{};
    TFileFlags fFileFlags;
    QList<TFileVersionTranslation> fTranslations;
    QHash<QString, QString> fStrings;
};

// The sub-block of the string item aName in the string table of aTranslation.
QString FileVersionStringSubBlock(const TFileVersionTranslation& aTranslation, const QString& aName);

// The version resource of the executable aFilePath; none when it has none or cannot be read. Each
// platform reads it its own way.
std::optional<TFileVersionResource> ReadFileVersionResource(const QString& aFilePath);

class YFileVersionInfo : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{3C0B5E7A-8F1D-4C62-9A57-E2D41B6F0C93}";

    virtual Ref<YVellVersion> FileVersion() const = 0;
    virtual Ref<YVellVersion> ProductVersion() const = 0;
    virtual TFileFlags FileFlags() const = 0;
    // The language identifier of the first translation; 0 without a translation table.
    virtual quint32 Language() const = 0;
    // The string item aName of the first translation's table; empty when the table or item is missing.
    virtual QString TextValue(const QString& iName) const = 0;
};

// The version resource of an executable. An executable built with this library carries the build
// settings as its version resource (there is no such resource in the executable formats here);
// other files have none.
class TFileVersionInfo : public TVellObject, public virtual YFileVersionInfo
{
    VELL_CLASS(TFileVersionInfo)

public:
    // Throws EFileVersionInfo when the file has no version resource.
    static Ref<YFileVersionInfo> Create(const QString& iFilePath);
    static bool ExistsInFile(const QString& iFilePath);
    // Nil when the file has no version resource.
    static Ref<YFileVersionInfo> TryReadFromFile(const QString& iFilePath);
    static Ref<YFileVersionInfo> CreateFromResource(const TFileVersionResource& aResource);

    Ref<YVellVersion> FileVersion() const override;
    Ref<YVellVersion> ProductVersion() const override;
    TFileFlags FileFlags() const override;
    quint32 Language() const override;
    QString TextValue(const QString& iName) const override;

protected:
    explicit TFileVersionInfo(const TFileVersionResource& aResource);

private:
    TFileVersionResource fInfo;
    Ref<YVellVersion> fFileVersion;
    Ref<YVellVersion> fProductVersion;
};
