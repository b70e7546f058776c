#pragma once

#include "TVellData.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>

inline Ref<YVellData> DataOf(const QByteArray& aBytes)
{
    return TVellData::CopiedFrom(aBytes);
}

// The message of the exception of class E that anAction throws; a test failure when it throws none.
template <class E> QString MessageOf(const std::function<void()>& anAction)
{
    try {
        anAction();
    } catch (const E& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no exception";
    return {};
}
