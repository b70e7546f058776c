#pragma once

#include "TVellObject.h"
#include "YQuonFriendlyError.h"

#include <initializer_list>

class TQuonFriendlyError : public TVellObject, public virtual YQuonFriendlyError
{
    VELL_CLASS(TQuonFriendlyError)

public:
    // aTitle and aSolution must not be empty, aTechDetails not nil (assertions); the list is kept,
    // not copied.
    static Ref<YQuonFriendlyError> Create(TQuonErrorId anIdentifier, const QString& aTitle, const QString& aSolution,
        const Ref<YVellStringList>& aTechDetails);
    // aTitledSolution is "title|solution", split by SplitTitledText; anArguments go into the solution.
    static Ref<YQuonFriendlyError> Create(TQuonErrorId anIdentifier, const QString& aTitledSolution,
        const Ref<YVellStringList>& aTechDetails, std::initializer_list<TVellFormatArgument> anArguments = {});

    TQuonErrorId Identifier() const override;
    QString Title() const override;
    QString Solution() const override;
    Ref<YVellStringList> TechDetails() const override;

protected:
    TQuonFriendlyError(TQuonErrorId anIdentifier, const QString& aTitle, const QString& aSolution,
        const Ref<YVellStringList>& aTechDetails);

    QString InfoDetails() const override;

private:
    const TQuonErrorId fIdentifier;
    const QString fTitle;
    const QString fSolution;
    const Ref<YVellStringList> fTechDetails;
};
