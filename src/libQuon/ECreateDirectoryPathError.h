#pragma once

#include "EException.h"

// A folder path of which some folder cannot be created.
class ECreateDirectoryPathError : public EException
{
public:
    using EException::EException;
    QString ClassName() const override { return QStringLiteral("ECreateDirectoryPathError"); }
};
