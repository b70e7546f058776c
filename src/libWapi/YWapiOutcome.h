#pragma once

#include "YWapiEvaluator.h"

// How a call ended, with what it left: the request, the response or the error details, and the
// shared list of technical details.
class YWapiOutcome : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{3EC8EDA0-9493-4A95-B4C4-2E21283CCD4A}";

    // The handler of the outcome's type, then anEvaluator's PostProcess, whose result is returned.
    // anEvaluator is required; what the handlers raise passes through.
    virtual Ref<YVellObject> Evaluate(const Ref<YWapiEvaluator>& anEvaluator) const = 0;
    // The request's id.
    virtual QString Id() const = 0;
    virtual TWapiOutcomeType Type() const = 0;
    // The response of the types that carry one, else nil.
    virtual Ref<YWapiResponse> Response() const = 0;
};
