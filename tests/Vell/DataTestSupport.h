/*
 * Gives the data tests a buffer filled from given bytes.
 */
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
