#pragma once

#include "DbxJsonHelpers.h"
#include "TVellObject.h"
#include "YQuonProduct.h"

class TQuonProduct : public TVellObject, public virtual YQuonProduct
{
    VELL_CLASS(TQuonProduct)

public:
    // Reads anObject, an object (assertion): "Name", "Version", "ReleaseDate" (optional), "LicenseNumber",
    // "SubscriptionEndDate", "SubscriptionValid", in this order. Raises EJsonReadingError, or
    // EConvertError for a version that cannot be read.
    static Ref<YQuonProduct> Create(const TJsonValue& anObject);
    // The values as given; aVersion must not be nil (assertion).
    static Ref<YQuonProduct> Create(const QString& aName, const Ref<YVellVersion>& aVersion,
        const Opt<QDate>& aReleaseDate, const QString& aLicenseNumber, const QDate& aSubscriptionEndDate,
        bool aSubscriptionValid);

    QString Name() const override;
    Ref<YVellVersion> Version() const override;
    Opt<QDate> ReleaseDate() const override;
    QString LicenseNumber() const override;
    QDate SubscriptionEndDate() const override;
    bool SubscriptionValid() const override;
    QString FolderName() const override;
    Ref<YVellData> InstallationDescriptionHtml(
        const QString& aLicenseOwner, const QString& anInstallStartFileName) const override;

protected:
    TQuonProduct(const QString& aName, const Ref<YVellVersion>& aVersion, const Opt<QDate>& aReleaseDate,
        const QString& aLicenseNumber, const QDate& aSubscriptionEndDate, bool aSubscriptionValid);

    QString InfoDetails() const override;

private:
    const QString fName;
    const Ref<YVellVersion> fVersion;
    const Opt<QDate> fReleaseDate;
    const QString fLicenseNumber;
    const QDate fSubscriptionEndDate;
    const bool fSubscriptionValid;
};
