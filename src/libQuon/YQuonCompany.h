#pragma once

#include "YVellObject.h"

// The company the user's licences belong to.
class YQuonCompany : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{F2F340E5-E962-4618-91CE-43CEDCAE25DA}";

    virtual QString Name() const = 0;
    // The registration number as the service sends it.
    virtual QString IC() const = 0;
};
