#pragma once

#include "Wapi.h"
#include "YWapiOutcome.h"
#include "YWapiRequest.h"

// One execution of a request. Execute never raises for what happens in the exchange: every way it
// ends is an outcome.
class YWapiCall : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{0226ADBE-9351-4C93-86E7-8E68DC6D2AE8}";

    // Blocks until the exchange ends; anOnProgress may be empty.
    virtual Ref<YWapiOutcome> Execute(const TWapiCallProgress& anOnProgress) = 0;
    // The request's id.
    virtual QString Id() const = 0;
};

// Puts another implementation of calls in place of the HTTP one.
class YWapiCallFactory : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{4ADCE38D-86C2-410B-B220-09E85EFD54CF}";

    virtual Ref<YWapiCall> CreateCall(const Ref<YWapiRequest>& aRequest) = 0;
};
