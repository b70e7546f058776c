#pragma once

#include "EVellException.h"

// A reply of the download service that is valid JSON but cannot be used.
class EQuonInvalidBrumoResponse : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("EQuonInvalidBrumoResponse"); }
};
