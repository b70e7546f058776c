#pragma once

#include "TVellInteger.h"
#include "YVellEnumerator.h"

#include <QString>
#include <functional>
#include <vector>

// Small helpers of the list and dictionary tests.

inline Ref<YVellObject> Int(int aValue)
{
    return TVellInteger::Create(aValue);
}

// The values of the boxed integers an enumerator yields.
inline std::vector<int> IntegersOf(const Ref<YVellEnumerator>& anEnumerator)
{
    std::vector<int> values;
    NullableInteger value;
    while (anEnumerator->Next(value, TVellInteger::Unwrapped))
        values.push_back(value);
    return values;
}
