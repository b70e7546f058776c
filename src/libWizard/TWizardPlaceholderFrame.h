#pragma once

#include "TWizardFrame.h"
#include "YQuonFileList.h"

// Stands in for the install-or-save page until it is built: the downloaded files' names, a
// persistent page without Next.
class TWizardPlaceholderFrame : public TWizardFrame
{
    Q_OBJECT

public:
    TWizardPlaceholderFrame(const Ref<YQuonFileList>& anInstallationFiles, const QString& anInstallStartFileName);

    const Ref<YQuonFileList>& InstallationFiles() const { return fInstallationFiles; }
    const QString& InstallStartFileName() const { return fInstallStartFileName; }

private:
    const Ref<YQuonFileList> fInstallationFiles;
    const QString fInstallStartFileName;
};
