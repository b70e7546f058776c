/*
 * Keeps a reply's JSON and its technical details together; the two references are set once, but
 * the objects behind them are shared with the caller and with whoever asks for them.
 */
#pragma once

#include "TVellObject.h"
#include "YQuonReply.h"

class TQuonReply : public TVellObject, public virtual YQuonReply
{
    VELL_CLASS(TQuonReply)

public:
    // Neither may be nil (assertions).
    static Ref<YQuonReply> Create(const Ref<YQuonJson>& aJson, const Ref<YVellStringList>& aTechDetails);

    Ref<YQuonJson> Json() const override;
    Ref<YVellStringList> TechDetails() const override;

protected:
    TQuonReply(const Ref<YQuonJson>& aJson, const Ref<YVellStringList>& aTechDetails);

    QString InfoDetails() const override;

private:
    const Ref<YQuonJson> fJson;
    const Ref<YVellStringList> fTechDetails;
};
