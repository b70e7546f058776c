/*
 * Carries an error reported by the service, unchanged from its creation to the code that makes a
 * friendly error of it.
 */
#include "TQuonBrumoError.h"

#include "Vell.h"

Ref<YQuonBrumoError> TQuonBrumoError::Create(
    const QString& anIdentifier, const QString& aMessage, const Ref<YVellStringList>& aTechDetails)
{
    // Checked here once, so that users such as FriendlyServiceError can put the identifier and
    // message into their texts without testing for empty ones.
    VELL_ASSERT(!anIdentifier.isEmpty());
    VELL_ASSERT(!aMessage.isEmpty());
    VELL_ASSERT(aTechDetails);
    return Adopt(new TQuonBrumoError(anIdentifier, aMessage, aTechDetails));
}

TQuonBrumoError::TQuonBrumoError(
    const QString& anIdentifier, const QString& aMessage, const Ref<YVellStringList>& aTechDetails)
    : fIdentifier(anIdentifier)
    , fMessage(aMessage)
    , fTechDetails(aTechDetails)
{ }

QString TQuonBrumoError::Identifier() const
{
    return fIdentifier;
}

QString TQuonBrumoError::Message() const
{
    return fMessage;
}

Ref<YVellStringList> TQuonBrumoError::TechDetails() const
{
    return fTechDetails;
}

QString TQuonBrumoError::InfoDetails() const
{
    return FormatWithObjects("Identifier=%s, Message=\"%s\", TechDetails=%o", {fIdentifier, fMessage, fTechDetails});
}
