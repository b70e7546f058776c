#pragma once

#include "Opt.h"
#include "YVellData.h"
#include "YVellVersion.h"

#include <QDate>

// One product licensed to the user's company.
class YQuonProduct : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{8BB2A129-4B97-4149-9382-0B08B76F975F}";

    virtual QString Name() const = 0;
    virtual Ref<YVellVersion> Version() const = 0;
    virtual Opt<QDate> ReleaseDate() const = 0;
    virtual QString LicenseNumber() const = 0;
    virtual QDate SubscriptionEndDate() const = 0;
    virtual bool SubscriptionValid() const = 0;
    // The name of the folder proposed for the product's installation files: the name without its
    // "+" part, made a valid folder name, then the version ("Kavrel-LD 5.02.034").
    virtual QString FolderName() const = 0;
    // The installation description page, UTF-8 without byte-order mark.
    virtual Ref<YVellData> InstallationDescriptionHtml(
        const QString& aLicenseOwner, const QString& anInstallStartFileName) const = 0;
};
