#pragma once

#include "Opt.h"
#include "YVellObject.h"

// The link of one installation file; it never changes, so its copy is itself.
class YQuonFileLink : public virtual YVellCopyable
{
public:
    static constexpr const char* Guid = "{7E16F861-DC57-48AA-843A-3AE4BFBB07DC}";

    virtual QString Url() const = 0;
    virtual Opt<qint64> Size() const = 0;
    // The last segment of the URL's path, without query and fragment, not percent-decoded, trimmed.
    virtual QString FileName() const = 0;
};
