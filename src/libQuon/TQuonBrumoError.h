/*
 * Declares the immutable object for an error that the service reported, handed around by reference
 * through its interface YQuonBrumoError.
 */
#pragma once

#include "TVellObject.h"
#include "YQuonBrumoError.h"

class TQuonBrumoError : public TVellObject, public virtual YQuonBrumoError
{
    VELL_CLASS(TQuonBrumoError)

public:
    // anIdentifier and aMessage must not be empty, aTechDetails not nil (assertions).
    static Ref<YQuonBrumoError> Create(
        const QString& anIdentifier, const QString& aMessage, const Ref<YVellStringList>& aTechDetails);

    QString Identifier() const override;
    QString Message() const override;
    Ref<YVellStringList> TechDetails() const override;

protected:
    // Checks nothing itself; the assertions are in Create.
    TQuonBrumoError(const QString& anIdentifier, const QString& aMessage, const Ref<YVellStringList>& aTechDetails);

    QString InfoDetails() const override;

private:
    const QString fIdentifier;
    const QString fMessage;
    // The const fixes which list is held, not what the list contains.
    const Ref<YVellStringList> fTechDetails;
};
