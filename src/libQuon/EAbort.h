#pragma once

#include "EException.h"

// Work that stops because it was canceled; it ends like a failure, without a message to the user.
class EAbort : public EException
{
public:
    EAbort()
        : EException(QStringLiteral("Operation aborted"))
    { }
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};
