#include "Quon.h"

#include "QuonBuildSettings.h"

#include <QStringView>

namespace {

QString BrumoHost(TQuonBrumo aBrumo)
{
    return QString::fromLatin1(aBrumo == qbCZ ? ZbernikBrumoCzHost : ZbernikBrumoSkHost);
}

// The Slovak instance serves its paths below "/sk".
QString BrumoUrl(TQuonBrumo aBrumo, const QString& aPath)
{
    const QString country = aBrumo == qbSK ? QStringLiteral("/sk") : QString();
    return QStringLiteral("https://") + BrumoHost(aBrumo) + country + aPath;
}

} // namespace

QString StartSessionUrl(TQuonBrumo aBrumo)
{
    return BrumoUrl(aBrumo, QStringLiteral("/installgate/iginfo/StartSession"));
}

QString WebDownloadUrl(TQuonBrumo aBrumo)
{
    return BrumoUrl(aBrumo, QStringLiteral("/upgrade"));
}

QString WebSiteHost(TQuonBrumo aBrumo)
{
    return QString::fromLatin1(aBrumo == qbCZ ? ZbernikWebsiteCzHost : ZbernikWebsiteSkHost);
}

bool IsForbiddenFileNameChar(QChar aChar)
{
    return aChar.unicode() < 32 || QStringView(u"\"*/:<>?\\|").contains(aChar);
}

const TJsonValue* JsonFindOptionalValue(const TJsonValue& anObject, const QString& aName)
{
    const TJsonValue* value = JsonFindValue(anObject, aName);
    return value && !value->is_null() ? value : nullptr;
}
