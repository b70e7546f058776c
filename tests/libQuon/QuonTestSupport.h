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

// "ClassName: Message" of the exception that aCall raises; empty when it raises none.
inline QString ErrorOf(const std::function<void()>& aCall)
{
    try {
        aCall();
    } catch (const EException& error) {
        return error.ClassName() + QStringLiteral(": ") + error.Message();
    }
    return {};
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
