/*
 * Holds what the service tells of one licensed product and derives from it a folder name and an
 * HTML page about the installation. The first Create reads the JSON object, adjusts the release
 * date and passes the values to the second, which checks the version and builds the object. No
 * method here changes the fields afterwards, so the folder name and the page rest on the values
 * given at creation.
 */
#include "TQuonProduct.h"

#include "Environment.h"
#include "EnvironmentStart.h"
#include "Quon.h"
#include "QuonTexts.h"
#include "TVellData.h"
#include "TVellStringsByString.h"
#include "TVellVersion.h"
#include "Vell.h"

namespace {

QString RequiredString(const TJsonValue& anObject, const QString& aName)
{
    return JsonAsString(JsonGetValue(anObject, aName), false, true);
}

Opt<QDate> OptionalDate(const TJsonValue& anObject, const QString& aName)
{
    const TJsonValue* value = JsonFindOptionalValue(anObject, aName);
    return value ? Opt<QDate>(JsonAsDate(*value)) : nullptr;
}

// Releases of products with a "UEP" licence dated up to April (of any year up to 2025) are shown as
// released on 3 May 2025.
Opt<QDate> AdjustedReleaseDate(const Opt<QDate>& aReleaseDate, const QString& aLicenseNumber)
{
    if (!StartsWith(aLicenseNumber, QStringLiteral("UEP")) || !aReleaseDate.HasValue())
        return aReleaseDate;
    const QDate date = aReleaseDate.Value();
    // Year and month are tested each on its own: 12 March 2023 becomes 3 May 2025, 12 June 2023
    // stays.
    if (date.year() <= 2025 && date.month() <= 4)
        return QDate(2025, 5, 3);
    return aReleaseDate;
}

// "(zo dňa 3.5.2025)".
QString ReleaseDateText(const QDate& aDate)
{
    return FormatWithObjects(kRes64711.toString(), {DateToText(aDate)});
}

} // namespace

Ref<YQuonProduct> TQuonProduct::Create(const TJsonValue& anObject)
{
    VELL_ASSERT(anObject.is_object());
    const QString name = RequiredString(anObject, QStringLiteral("Name"));
    const Ref<YVellVersion> version
        = TVellVersion::Create(RequiredString(anObject, QStringLiteral("Version")), QStringLiteral("."));
    const Opt<QDate> releaseDate = OptionalDate(anObject, QStringLiteral("ReleaseDate"));
    const QString licenseNumber = RequiredString(anObject, QStringLiteral("LicenseNumber"));
    const QDate subscriptionEndDate = JsonAsDate(JsonGetValue(anObject, QStringLiteral("SubscriptionEndDate")));
    // The validity is read from the object and not worked out from the end date, so the two are
    // independent here.
    const bool subscriptionValid = JsonAsBoolean(JsonGetValue(anObject, QStringLiteral("SubscriptionValid")));
    // The adjustment needs the licence number, so it waits until both are read. It happens only on
    // this way in: the other Create takes its release date as given.
    return Create(name, version, AdjustedReleaseDate(releaseDate, licenseNumber), licenseNumber, subscriptionEndDate,
        subscriptionValid);
}

Ref<YQuonProduct> TQuonProduct::Create(const QString& aName, const Ref<YVellVersion>& aVersion,
    const Opt<QDate>& aReleaseDate, const QString& aLicenseNumber, const QDate& aSubscriptionEndDate,
    bool aSubscriptionValid)
{
    // FolderName and the HTML page use the version without a test for nil, so it is checked here.
    VELL_ASSERT(aVersion);
    return Adopt(
        new TQuonProduct(aName, aVersion, aReleaseDate, aLicenseNumber, aSubscriptionEndDate, aSubscriptionValid));
}

TQuonProduct::TQuonProduct(const QString& aName, const Ref<YVellVersion>& aVersion, const Opt<QDate>& aReleaseDate,
    const QString& aLicenseNumber, const QDate& aSubscriptionEndDate, bool aSubscriptionValid)
    : fName(aName)
    , fVersion(aVersion)
    , fReleaseDate(aReleaseDate)
    , fLicenseNumber(aLicenseNumber)
    , fSubscriptionEndDate(aSubscriptionEndDate)
    , fSubscriptionValid(aSubscriptionValid)
{ }

QString TQuonProduct::Name() const
{
    return fName;
}

Ref<YVellVersion> TQuonProduct::Version() const
{
    return fVersion;
}

Opt<QDate> TQuonProduct::ReleaseDate() const
{
    return fReleaseDate;
}

QString TQuonProduct::LicenseNumber() const
{
    return fLicenseNumber;
}

QDate TQuonProduct::SubscriptionEndDate() const
{
    return fSubscriptionEndDate;
}

bool TQuonProduct::SubscriptionValid() const
{
    return fSubscriptionValid;
}

QString TQuonProduct::FolderName() const
{
    // Only the text before the first plus sign goes into the folder name: "Alpha + Beta" gives
    // "Alpha".
    QString name = Trim(fName.section(u'+', 0, 0));
    // These spellings are replaced before the loop below, because a slash turned into a hyphen
    // there would keep them from matching.
    for (const char* spelling : {"Kavrel L/D", "Kavrel-L/D", "Kavrel - L/D"})
        name.replace(QString::fromLatin1(spelling), QStringLiteral("Kavrel-LD"), Qt::CaseInsensitive);
    for (QChar& c : name) {
        if (IsForbiddenFileNameChar(c))
            c = u'-';
    }
    name = Trim(name);
    // Takes dots and spaces off the end one by one, in any mix: "Tool. ." becomes "Tool".
    while (name.endsWith(u' ') || name.endsWith(u'.'))
        name.chop(1);
    if (name.size() >= 256)
        name.truncate(255);
    return name + u' ' + ProductVersionText(fVersion);
}

Ref<YVellData> TQuonProduct::InstallationDescriptionHtml(
    const QString& aLicenseOwner, const QString& anInstallStartFileName) const
{
    // The keys match without regard to case, so the page may write its bracketed names either way.
    const Ref<YVellStringsByString> values = TVellStringsByString::CreateWithKeyCompareMode(cmCaseInsensitive);
    // Escaped so that an ampersand or angle bracket in the name shows as text and is not read as
    // HTML.
    values->SetItems(QStringLiteral("Name"), HtmlEscape(fName));
    values->SetItems(QStringLiteral("Version"), ProductVersionText(fVersion));
    values->SetItems(QStringLiteral("LicenseOwner"), HtmlEscape(aLicenseOwner));
    // The licence number comes from the service like the name, so it is escaped too.
    values->SetItems(QStringLiteral("LicenseNumber"), HtmlEscape(fLicenseNumber));
    values->SetItems(QStringLiteral("InstallStartFileName"), HtmlEscape(anInstallStartFileName));
    // Without a release date the value is an empty text, so the page shows no date.
    values->SetItems(QStringLiteral("ReleaseDate"), fReleaseDate.ToString(ReleaseDateText, QString()));
    const QString page = values->Complete(kRes1.toString(), u'[', u']');
    return TVellData::EncodedFromStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble, page);
}

QString TQuonProduct::InfoDetails() const
{
    return FormatWithObjects("Name=\"%s\", LicenseNumber=\"%s\", Version=%o, ReleaseDate=%s, SubscriptionEndDate=%s, "
                             "SubscriptionValid=%s",
        {fName, fLicenseNumber, fVersion, fReleaseDate.ToString(DateToText, QStringLiteral("nil")),
            DateToText(fSubscriptionEndDate), BoolToText(fSubscriptionValid)});
}
