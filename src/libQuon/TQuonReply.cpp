/*
 * Pairs a reply's JSON with its technical details; Create checks both, and the getters return the
 * same references.
 */
#include "TQuonReply.h"

#include "Vell.h"

Ref<YQuonReply> TQuonReply::Create(const Ref<YQuonJson>& aJson, const Ref<YVellStringList>& aTechDetails)
{
    VELL_ASSERT(aJson);
    VELL_ASSERT(aTechDetails);
    return Adopt(new TQuonReply(aJson, aTechDetails));
}

TQuonReply::TQuonReply(const Ref<YQuonJson>& aJson, const Ref<YVellStringList>& aTechDetails)
    : fJson(aJson)
    , fTechDetails(aTechDetails)
{ }

Ref<YQuonJson> TQuonReply::Json() const
{
    return fJson;
}

Ref<YVellStringList> TQuonReply::TechDetails() const
{
    return fTechDetails;
}

QString TQuonReply::InfoDetails() const
{
    // The technical details are left out of the object's description.
    return FormatWithObjects("Json=%o", {fJson});
}
