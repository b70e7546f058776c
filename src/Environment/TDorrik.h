#pragma once

#include "Environment.h"
#include "TFileVersionInfo.h"
#include "TVellObject.h"
#include "YVellVersion.h"

// The program's environment: its executable, version, build configuration and language, the
// default instance of the download service, and the files of its data folder. The data folder is
// made on the first call of a path operation.
class YDorrik : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{78F43274-3192-4AF0-843B-6983FD21B823}";

    // The executable's file version.
    virtual Ref<YVellVersion> Version() const = 0;
    virtual TBuildConfiguration BuildConfiguration() const = 0;
    // clCZ when the version resource's "UserInterfaceLanguage" is exactly "CZ", else clSK.
    virtual TQuonClientLanguage Language() const = 0;
    // The instance of the download service of the language.
    virtual TQuonBrumo DefaultBrumo() const = 0;
    virtual QString ExeFilePath() const = 0;
    virtual QString LogFilePath() const = 0;
    virtual QString ConfigFilePath() const = 0;
    // The data folder itself, with separator.
    virtual QString OpenSslFolderPath() const = 0;
};

class TDorrik : public TVellObject, public virtual YDorrik
{
    VELL_CLASS(TDorrik)

public:
    // The environment of the executable anExeFilePath with its version resource.
    static Ref<YDorrik> Create(const QString& anExeFilePath, const Ref<YFileVersionInfo>& aVersionInfo);

    Ref<YVellVersion> Version() const override;
    TBuildConfiguration BuildConfiguration() const override;
    TQuonClientLanguage Language() const override;
    TQuonBrumo DefaultBrumo() const override;
    QString ExeFilePath() const override;
    QString LogFilePath() const override;
    QString ConfigFilePath() const override;
    QString OpenSslFolderPath() const override;

protected:
    TDorrik(const QString& anExeFilePath, const Ref<YFileVersionInfo>& aVersionInfo);

private:
    // Below the local application data folder: Kavrel/Dorrik/<language>/<major>.<minor, two digits>/.
    QString DataFolderPath() const;

    const QString fExeFilePath;
    const Ref<YFileVersionInfo> fVersionInfo;
};

// The environment of the running program, made on first use from its executable. Throws
// EFileVersionInfo when the executable has no version resource.
Ref<YDorrik> TheDorrik();
