#pragma once

#include "YVellDictionaryByString.h"

// HTTP headers keyed by name without regard to case; keys and values are boxed texts (YVellString),
// enumerated in the order they are sent. A header is never empty: storing the empty text (or the
// null text) removes the name.
class YWapiHeaders : public virtual YVellDictionaryByString
{
public:
    static constexpr const char* Guid = "{38177DFC-4DA6-4ACA-9779-678A655220B5}";

    // The value stored under aName in any letter case; empty when absent.
    virtual QString Items(const QString& aName) const = 0;
    // Replaces the header of that name, spelled from now on as aName.
    virtual void SetItems(const QString& aName, const QString& aValue) = 0;
    // Stores every header of aHeaders (required) in its order.
    virtual void UpdateFrom(const Ref<YWapiHeaders>& aHeaders) = 0;
};
