#include "TQuonFriendlyError.h"

#include "Vell.h"
#include "VellText.h"

Ref<YQuonFriendlyError> TQuonFriendlyError::Create(TQuonErrorId anIdentifier, const QString& aTitle,
    const QString& aSolution, const Ref<YVellStringList>& aTechDetails)
{
    VELL_ASSERT(!aTitle.isEmpty());
    VELL_ASSERT(!aSolution.isEmpty());
    VELL_ASSERT(aTechDetails);
    return Adopt(new TQuonFriendlyError(anIdentifier, aTitle, aSolution, aTechDetails));
}

Ref<YQuonFriendlyError> TQuonFriendlyError::Create(
    TQuonErrorId anIdentifier, const QString& aTitledSolution, const Ref<YVellStringList>& aTechDetails)
{
    const QStringList parts = aTitledSolution.split(QLatin1Char('|'));
    VELL_ASSERT(parts.size() == 2);
    return Create(anIdentifier, Trim(parts[0]), Trim(parts[1]), aTechDetails);
}

TQuonFriendlyError::TQuonFriendlyError(TQuonErrorId anIdentifier, const QString& aTitle, const QString& aSolution,
    const Ref<YVellStringList>& aTechDetails)
    : fIdentifier(anIdentifier)
    , fTitle(aTitle)
    , fSolution(aSolution)
    , fTechDetails(aTechDetails)
{ }

TQuonErrorId TQuonFriendlyError::Identifier() const
{
    return fIdentifier;
}

QString TQuonFriendlyError::Title() const
{
    return fTitle;
}

QString TQuonFriendlyError::Solution() const
{
    return fSolution;
}

Ref<YVellStringList> TQuonFriendlyError::TechDetails() const
{
    return fTechDetails;
}

QString TQuonFriendlyError::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Identifier=%s, Title=\"%s\", Solution=\"%s\", TechDetails=%o"),
        {ErrorIdName(fIdentifier), fTitle, fSolution, fTechDetails});
}
