#pragma once

#include "EVellException.h"

// A text that is not a JSON document with an object as its root.
class EQuonJsonParsingError : public EVellException
{
public:
    using EVellException::EVellException;
    QString ClassName() const override { return QStringLiteral("EQuonJsonParsingError"); }
};
