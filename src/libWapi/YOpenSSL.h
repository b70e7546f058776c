#pragma once

#include "YVellObject.h"

// Makes TLS ready for the web calls of the process.
class YOpenSSL : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{5E0C2D71-3B8A-4F6E-9A41-7C2F10D8B9E3}";

    // Logs where the TLS library comes from, or why it cannot be used. Never raises.
    virtual void LoadToMemory() = 0;
};
