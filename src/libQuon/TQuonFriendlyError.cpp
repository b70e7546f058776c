/*
 * Builds and holds an error as the user is told it: an identifier, a title, a solution and
 * technical details. Both Create methods end in the one that checks its arguments, and no method
 * here changes the fields afterwards.
 */
#include "TQuonFriendlyError.h"

#include "Quon.h"
#include "Vell.h"

Ref<YQuonFriendlyError> TQuonFriendlyError::Create(TQuonErrorId anIdentifier, const QString& aTitle,
    const QString& aSolution, const Ref<YVellStringList>& aTechDetails)
{
    VELL_ASSERT(!aTitle.isEmpty());
    VELL_ASSERT(!aSolution.isEmpty());
    VELL_ASSERT(aTechDetails);
    return Adopt(new TQuonFriendlyError(anIdentifier, aTitle, aSolution, aTechDetails));
}

Ref<YQuonFriendlyError> TQuonFriendlyError::Create(TQuonErrorId anIdentifier, const QString& aTitledSolution,
    const Ref<YVellStringList>& aTechDetails, std::initializer_list<TVellFormatArgument> anArguments)
{
    // Both parts of the split text go through the assertions of the other Create, so neither the
    // title nor the solution may come out empty.
    const TQuonTitledText text = SplitTitledText(aTitledSolution, anArguments);
    return Create(anIdentifier, text.Title, text.Text, aTechDetails);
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
    // This is the very list given to Create, so a change made to it shows in the error too.
    return fTechDetails;
}

QString TQuonFriendlyError::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Identifier=%s, Title=\"%s\", Solution=\"%s\", TechDetails=%o"),
        {ErrorIdName(fIdentifier), fTitle, fSolution, fTechDetails});
}
