#pragma once

#include "DbxJsonHelpers.h"
#include "EException.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>

// A JSON value from a text the test knows to be valid.
inline TJsonValue Json(const char* aText)
{
    return TryParseJson(QString::fromUtf8(aText)).value();
}

// Whether aCall fails an assertion.
inline bool FailsAssertion(const std::function<void()>& aCall)
{
    try {
        aCall();
    } catch (const EAssertionFailed&) {
        return true;
    }
    return false;
}
