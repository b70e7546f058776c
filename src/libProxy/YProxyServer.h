#pragma once

#include "YVellObject.h"

#include <QString>

// A proxy server to connect through.
class YProxyServer : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{938F53A8-2C35-4390-9C28-4074E47CED34}";

    virtual QString Host() const = 0;
    virtual int Port() const = 0;
};
